#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderService.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "support/Files.h"
#include "support/TempDir.h"
#include "support/TestRuntime.h"

// A flat rectangle, as a UI canvas would draw its graphics: in world units in a camera pass, or
// in screen pixels over everything in the overlay pass.
class FlatRect : public Engine::Renderer {
    ENGINE_COMPONENT(FlatRect, Engine::Renderer, "Testing.FlatRect")

public:
    Engine::Rect rect;
    Engine::Color color;
    bool overlay = false;

    Pass pass() const override { return overlay ? Pass::Overlay : Pass::World; }
    Engine::Bounds bounds() const override {
        return Engine::Bounds::FromMinMax({rect.xMin(), rect.yMin(), 0},
                                          {rect.xMax(), rect.yMax(), 0});
    }
    void Draw(Engine::DrawContext& context) const override {
        const Engine::DrawVertex v[4] = {{{rect.xMin(), rect.yMin()}, color, {}},
                                         {{rect.xMax(), rect.yMin()}, color, {}},
                                         {{rect.xMax(), rect.yMax()}, color, {}},
                                         {{rect.xMin(), rect.yMax()}, color, {}}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        context.DrawTriangles(nullptr, v, 4, indices, 6);
    }
};
ENGINE_DEFINE_COMPONENT(FlatRect)

namespace {

using Engine::Color;

Engine::Handle<FlatRect> Flat(const char* name, Engine::Rect rect, Color color, int order,
                              bool overlay) {
    auto r = Engine::GameObject::Create(name)->AddComponent<FlatRect>();
    r->rect = rect;
    r->color = color;
    r->sortingOrder = order;
    r->overlay = overlay;
    return r;
}

std::shared_ptr<Engine::Texture2D> Screenshot(Testing::TestRuntime& rt) {
    Testing::TempDir dir;
    const std::string path = (dir.path() / "shot.png").string();
    rt.runtime().Service<Engine::RenderService>().CaptureScreenshot(path);
    rt.Step();
    std::string error;
    return Engine::Texture2D::Decode(Testing::Files::Read(path), error);
}

TEST(RenderPass, WorldRenderersSortWithSpritesAndOverlaysDrawOverEveryCamera) {
    Testing::TestRuntime rt;
    auto cam = Engine::GameObject::Create("Main Camera");
    cam->AddComponent<Engine::Camera>();
    // World units: 100 pixels each, the origin at the screen's centre (360, 640).
    Flat("back", Engine::Rect(-1, -1, 2, 2), Color(1, 0, 0), 5, false);
    Flat("front", Engine::Rect(0, 0, 2, 2), Color(0, 1, 0), 6, false);
    // Screen pixels from the bottom-left; a low order still draws over every camera.
    Flat("overlay", Engine::Rect(0, 0, 100, 100), Color(0, 0, 1), -100, true);

    const auto shot = Screenshot(rt);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->GetPixel(310, 590), Color(1, 0, 0));  // world (-0.5, -0.5)
    EXPECT_EQ(shot->GetPixel(410, 690), Color(0, 1, 0));  // world (0.5, 0.5): front wins
    EXPECT_EQ(shot->GetPixel(50, 50), Color(0, 0, 1));
    EXPECT_EQ(shot->GetPixel(150, 150), Color::FromBytes(16, 24, 48));  // deep navy
}

}  // namespace
