#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Screen.h"
#include "engine/render/BuiltinSprites.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "support/Files.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestRuntime.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Handle;
using Engine::Vector3;

constexpr float kRowHeight = 0.8660254f;

// The built-in triangle with the pivot at its apex: pointing up (apex on top, like a flipped
// board cell) or, mirrored, pointing down (apex at the bottom).
std::shared_ptr<Engine::Sprite> CellSprite(bool up) {
    const auto& source = Engine::BuiltinSprites::Triangle()->texture();
    auto texture = std::make_shared<Engine::Texture2D>(source->width(), source->height());
    for (int y = 0; y < source->height(); ++y) {
        for (int x = 0; x < source->width(); ++x) {
            texture->SetPixel(x, y, source->GetPixel(x, up ? y : source->height() - 1 - y));
        }
    }
    const Engine::Rect whole(0, 0, static_cast<float>(texture->width()),
                             static_cast<float>(texture->height()));
    return Engine::Sprite::Create(texture, whole, {0.5f, up ? 1.0f : 0.0f});
}

Handle<Engine::SpriteRenderer> Cell(const std::string& name, bool up, Vector3 at, Color color,
                                    int order = 0, Engine::Transform* parent = nullptr) {
    Handle<GameObject> o = GameObject::Create(name);
    if (parent) {
        o->transform().SetParent(parent, false);
    }
    o->transform().SetLocalPosition(at);
    auto r = o->AddComponent<Engine::SpriteRenderer>();
    r->SetSprite(CellSprite(up));
    r->SetColor(color);
    r->sortingOrder = order;
    return r;
}

// A camera drawing into a size x size target, 100 pixels a unit, centred on centre.
std::shared_ptr<Engine::RenderTexture> TargetCamera(int size, Vector3 centre,
                                                    Color background = Color(0, 0, 0, 1)) {
    auto target = std::make_shared<Engine::RenderTexture>(size, size);
    auto cam = GameObject::Create("TargetCamera");
    cam->transform().SetPosition({centre.x, centre.y, -10});
    auto c = cam->AddComponent<Engine::Camera>();
    c->orthographicSize = static_cast<float>(size) / 200.0f;
    c->backgroundColor = background;
    c->targetTexture = target;
    return target;
}

bool Near(Color a, Color b, float tolerance = 2.0f / 255.0f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance && std::fabs(a.a - b.a) <= tolerance;
}

// The golden scene: up and down cells in three colours, a half-transparent cell over two others,
// and a sorting group whose low-order member still draws over a plain sprite of higher order.
// The software renderer gives the same pixels on every run. Set FACETS_UPDATE_GOLDEN=1 to
// write the file anew after a deliberate change, and look at it before committing it.
TEST(Render, SoftwareRendererMatchesTheGoldenPicture) {
    Testing::TestRuntime rt;
    auto& render = rt.runtime().Service<Engine::RenderService>();
    auto target = TargetCamera(160, {0.5f, 0.6f, 0});
    Cell("down", false, {0, 0, 0}, Color::FromBytes(240, 228, 66));
    Cell("up", true, {0.5f, kRowHeight, 0}, Color::FromBytes(0, 114, 178));
    Cell("down2", false, {1.0f, 0, 0}, Color::FromBytes(213, 94, 0));
    Cell("glass", true, {0.75f, 1.2f, 0}, Color(1, 1, 1, 0.5f), 5);
    auto group = GameObject::Create("group");
    group->AddComponent<Engine::SortingGroup>()->sortingOrder = 10;
    Cell("grouped", false, {0.1f, 0.4f, 0}, Color::FromBytes(0, 158, 115), -50,
         &group->transform());
    Cell("plain", true, {0.3f, 1.0f, 0}, Color::FromBytes(204, 121, 167), 9);
    render.Render();

    Engine::Texture2D picture(target->width(), target->height());
    Engine::RenderTexture::SetActive(target);
    picture.ReadPixels(Engine::Rect(0, 0, 160, 160), 0, 0);
    Engine::RenderTexture::SetActive(nullptr);

    const std::filesystem::path golden =
        std::filesystem::path(FACETS_SOURCE_DIR) / "tests/engine/render/golden/triangles.png";
    if (std::getenv("FACETS_UPDATE_GOLDEN")) {
        std::string error;
        ASSERT_TRUE(picture.SavePng(golden.string(), error)) << error;
    }
    std::string error;
    const auto expected = Engine::Texture2D::Decode(Testing::Files::Read(golden), error);
    ASSERT_TRUE(expected) << golden << ": " << error;
    ASSERT_EQ(expected->width(), picture.width());
    ASSERT_EQ(expected->height(), picture.height());
    // Tolerance: a channel may be off by 2/255 (rounding in a future SDL); a wrong order,
    // colour, alpha or place changes hundreds of pixels by far more.
    int differing = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            differing += Near(picture.GetPixel(x, y), expected->GetPixel(x, y)) ? 0 : 1;
        }
    }
    EXPECT_LE(differing, 10) << "pixels differ from " << golden;
}

TEST(Render, ApexPivotPutsACellOnItsGridPlace) {
    Testing::TestRuntime rt;
    auto& render = rt.runtime().Service<Engine::RenderService>();
    // Cell (0, 0) points down with its apex at (0, 0); cell (0, 1) points up with its apex at
    // (0.5, 0.8660254); they share the edge from one apex to the other.
    auto down = Cell("0,0", false, {0, 0, 0}, Color(1, 0, 0));
    auto up = Cell("0,1", true, {0.5f, kRowHeight, 0}, Color(0, 0, 1));

    const Engine::Bounds db = down->bounds();
    EXPECT_NEAR(db.min().x, -0.5f, 1e-5f);
    EXPECT_NEAR(db.max().x, 0.5f, 1e-5f);
    EXPECT_NEAR(db.min().y, 0.0f, 1e-5f);
    EXPECT_NEAR(db.max().y, 0.87f, 1e-5f);  // the sprite is 87 pixels high
    const Engine::Bounds ub = up->bounds();
    EXPECT_NEAR(ub.min().x, 0.0f, 1e-5f);
    EXPECT_NEAR(ub.max().x, 1.0f, 1e-5f);
    EXPECT_NEAR(ub.max().y, kRowHeight, 1e-5f);

    // Target of 200 x 200 pixels around (0.25, 0.43): world (x, y) is pixel
    // (100 + (x - 0.25) * 100, 100 + (y - 0.43) * 100) from the bottom-left.
    auto target = TargetCamera(200, {0.25f, 0.43f, 0});
    render.Render();
    auto at = [&](float x, float y) {
        return target->GetPixel(static_cast<int>(100 + (x - 0.25f) * 100),
                                static_cast<int>(100 + (y - 0.43f) * 100));
    };
    EXPECT_TRUE(Near(at(0.0f, 0.58f), Color(1, 0, 0))) << "centre of the down cell";
    EXPECT_TRUE(Near(at(0.5f, 0.29f), Color(0, 0, 1))) << "centre of the up cell";
    // Just left and right of the shared edge, halfway up: one colour each side.
    EXPECT_TRUE(Near(at(0.20f, 0.433f), Color(1, 0, 0)));
    EXPECT_TRUE(Near(at(0.30f, 0.433f), Color(0, 0, 1)));
    // Inside the up cell's box, outside its slanted right edge: background.
    EXPECT_TRUE(Near(at(0.95f, 0.75f), Color(0, 0, 0)));
}

TEST(Render, TexturesKeepTheirColoursAndTintsMultiplyThem) {
    Testing::TestRuntime rt;
    auto& render = rt.runtime().Service<Engine::RenderService>();
    auto texture = std::make_shared<Engine::Texture2D>(20, 10);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            texture->SetPixel(x, y, x < 10 ? Color(1, 0.5f, 0) : Color(0, 0, 1, 0.5f));
        }
    }
    auto o = GameObject::Create("striped");
    auto r = o->AddComponent<Engine::SpriteRenderer>();
    r->SetSprite(Engine::Sprite::Create(texture, Engine::Rect(0, 0, 20, 10), {0.5f, 0.5f}, 10));
    auto target = TargetCamera(200, {0, 0, 0}, Color(1, 1, 1));
    render.Render();
    EXPECT_TRUE(Near(target->GetPixel(50, 100), Color(1, 0.5f, 0)));
    EXPECT_TRUE(Near(target->GetPixel(150, 100), Color(0.5f, 0.5f, 1), 3.0f / 255.0f));

    // A changed texture is drawn anew once applied.
    for (int y = 0; y < 10; ++y) {
        texture->SetPixel(2, y, Color(0, 1, 0));
    }
    texture->Apply();
    r->SetColor(Color(1, 1, 1, 1));
    render.Render();
    EXPECT_TRUE(Near(target->GetPixel(25, 100), Color(0, 1, 0)));
    r->SetColor(Color(0.5f, 1, 1));
    render.Render();
    EXPECT_TRUE(Near(target->GetPixel(50, 100), Color(0.5f, 0.5f, 0)));
}

TEST(Render, HeadlessScreenshotHasTheDesignSizeAndTheCameraBackground) {
    Testing::TempDir dir;
    Testing::TestRuntime rt;
    auto& render = rt.runtime().Service<Engine::RenderService>();
    auto cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Engine::Camera>();
    Cell("centre", true, {0, 0, 0}, Color(1, 1, 1));
    const std::string path = (dir.path() / "shot.png").string();
    render.CaptureScreenshot(path);
    rt.Step();

    std::string error;
    const auto shot = Engine::Texture2D::Decode(Testing::Files::Read(path), error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(shot->width(), Engine::Screen::kDesignWidth);
    EXPECT_EQ(shot->height(), Engine::Screen::kDesignHeight);
    EXPECT_TRUE(Near(shot->GetPixel(5, 5), Engine::Camera::kDeepNavy));
    // The cell hangs from the screen's centre, 100 pixels wide.
    EXPECT_TRUE(Near(shot->GetPixel(360, 620), Color(1, 1, 1)));
    EXPECT_TRUE(Near(shot->GetPixel(300, 620), Engine::Camera::kDeepNavy));

    // Only frames with a screenshot draw the headless screen; others write nothing.
    std::filesystem::remove(path);
    rt.Step();
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(Render, ScreenshotThatCannotBeWrittenIsALoggedError) {
    Testing::LogCapture log;
    Testing::TestRuntime rt;
    auto& render = rt.runtime().Service<Engine::RenderService>();
    render.CaptureScreenshot("/no/such/folder/shot.png");
    rt.Step();
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("/no/such/folder/shot.png"), std::string::npos);
}

}  // namespace
