/*
 * Checks how a sprite is loaded from a PNG and an optional ".png.meta" text beside it, and how a
 * render texture is parsed from JSON. Each sprite test fills a temporary Resources folder through
 * Content, then starts a TestRuntime and loads by path without the extension. Content has to
 * outlive the loads, since the application's content path points into its folder. Bad input is
 * expected to give an empty result and an error that names the cause.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestRuntime.h"

namespace {

// A content folder for one test; the application's paths point at it meanwhile.
class Content {
public:
    // The old settings are copied before the change, so the folder differs while the rest stays.
    // The destructor body puts them back before dir_ is destroyed, so the application does not
    // keep a path to a folder that has gone.
    Content() : saved_(Engine::Application::settings()) {
        Engine::Application::Settings s = saved_;
        s.contentPath = dir_.str();
        Engine::Application::Configure(s);
    }
    ~Content() { Engine::Application::Configure(saved_); }

    void Png(const std::string& path, int w, int h) {
        Engine::Texture2D t(w, h);
        t.SetPixel(0, 0, Engine::Color(1, 0, 0));
        // The path may contain folders: "tris/0_1" needs Resources/tris to exist before the
        // picture is saved there.
        std::filesystem::create_directories((dir_.path() / "Resources" / path).parent_path());
        std::string error;
        // A failed ASSERT in a helper leaves just the helper; the calling test runs on, and its
        // loads would then fail too.
        ASSERT_TRUE(t.SavePng((dir_.path() / "Resources" / (path + ".png")).string(), error));
    }
    void Write(const std::string& path, const std::string& text) {
        dir_.Write("Resources/" + path, text);
    }

private:
    Testing::TempDir dir_;
    Engine::Application::Settings saved_;
};

TEST(SpriteAsset, PngWithMetaGivesPivotPixelsPerUnitBorderAndRect) {
    Content content;
    content.Png("tris/0_1", 100, 87);
    content.Write("tris/0_1.png.meta", R"({"pivot": [0.5, 1], "pixelsPerUnit": 100})");
    content.Png("ui/button", 64, 32);
    content.Write(
        "ui/button.png.meta",
        R"({"pivot": [0, 0], "pixelsPerUnit": 32, "border": [8, 4, 8, 4], "rect": [0, 16, 32, 16]})");
    content.Png("plain", 10, 20);
    Testing::TestRuntime rt;

    auto cell = Engine::Resources::Load<Engine::Sprite>("tris/0_1");
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->name(), "0_1");
    EXPECT_EQ(cell->pivot(), (Engine::Vector2{0.5f, 1.0f}));
    EXPECT_EQ(cell->rect(), (Engine::Rect{0, 0, 100, 87}));
    // In units relative to the pivot: x = (0 - 0.5 * 100) / 100 = -0.5 and y = (0 - 1 * 87) / 100
    // = -0.87, with a size of 100 / 100 by 87 / 100.
    EXPECT_EQ(cell->localRect(), (Engine::Rect{-0.5f, -0.87f, 1.0f, 0.87f}));
    EXPECT_EQ(cell->texture()->GetPixel(0, 0), Engine::Color(1, 0, 0));

    auto button = Engine::Resources::Load<Engine::Sprite>("ui/button");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->pixelsPerUnit(), 32.0f);
    EXPECT_EQ(button->border(), (Engine::Sprite::Border{8, 4, 8, 4}));
    EXPECT_EQ(button->rect(), (Engine::Rect{0, 16, 32, 16}));

    auto plain = Engine::Resources::Load<Engine::Sprite>("plain");
    ASSERT_TRUE(plain);
    // Without a meta file the pivot is the centre, 100 pixels make a unit and there is no border.
    EXPECT_EQ(plain->pivot(), (Engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(plain->pixelsPerUnit(), 100.0f);
    EXPECT_EQ(plain->border(), (Engine::Sprite::Border{0, 0, 0, 0}));
}

TEST(SpriteAsset, BadImagesAndMetaFilesAreLoggedAndGiveNoSprite) {
    Content content;
    content.Write("notpng.png", "hello");
    // Each pair holds a meta text and a word its error must contain. The last one asks for a rect
    // 11 wide in a picture 10 wide.
    const std::pair<const char*, const char*> metas[] = {
        {"{", "JSON"},
        {R"({"pivot": [0.5]})", "pivot"},
        {R"({"pixelsPerUnit": 0})", "pixelsPerUnit"},
        {R"({"rect": [0, 0, 11, 5]})", "rect"},
    };
    int i = 0;
    for (const auto& [meta, mention] : metas) {
        content.Png("bad" + std::to_string(i), 10, 10);
        content.Write("bad" + std::to_string(i) + ".png.meta", meta);
        ++i;
    }
    Testing::LogCapture log;
    Testing::TestRuntime rt;
    EXPECT_FALSE(Engine::Resources::Load<Engine::Sprite>("notpng"));
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("not an image"), std::string::npos) << log.errors()[0];
    i = 0;
    for (const auto& [meta, mention] : metas) {
        // Emptied before each load, so that the count of one below belongs to this file alone.
        log.Clear();
        EXPECT_FALSE(Engine::Resources::Load<Engine::Sprite>("bad" + std::to_string(i++))) << meta;
        ASSERT_EQ(log.errors().size(), 1u) << meta;
        EXPECT_NE(log.errors()[0].find(mention), std::string::npos) << log.errors()[0];
    }
}

TEST(SpriteAsset, RenderTexturesHaveADesignerSize) {
    std::string error;
    auto rt = Engine::RenderTexture::Parse(R"({"width": 256, "height": 128})", error);
    ASSERT_TRUE(rt) << error;
    EXPECT_EQ(rt->width(), 256);
    // One element per pixel, 32768 here, unlike the four bytes per pixel of Texture2D.
    EXPECT_EQ(rt->pixels().size(), 256u * 128u);
    // Refused in turn: a zero width, a width of 5000, a missing height, an unknown key beside
    // valid sizes, and JSON that is not an object.
    for (const char* bad : {R"({"width": 0, "height": 1})", R"({"width": 5000, "height": 1})",
                            R"({"width": 5})", R"({"width": 5, "height": 5, "depth": 24})", "[]"}) {
        EXPECT_FALSE(Engine::RenderTexture::Parse(bad, error)) << bad;
    }
}

}  // namespace
