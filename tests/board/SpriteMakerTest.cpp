#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "board/BoardTypes.h"
#include "board/SpriteMaker.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "support/Files.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestRuntime.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;

// The snapshot demo scene of the content folder, with its render target, in a headless run.
class SnapshotDemo {
public:
    SnapshotDemo() : saved_(Engine::Application::settings()) {
        Engine::Application::Settings s = saved_;
        s.contentPath = dir_.str();
        Engine::Application::Configure(s);
        dir_.Write("Resources/RenderTextures/SnapshotBoard.rendertexture.json",
                   Testing::Files::Source(
                       "content/resources/RenderTextures/SnapshotBoard.rendertexture.json"));
        rt_ = std::make_unique<Testing::TestRuntime>();
        Game::RegisterBoardTypes();
        rt_->runtime().Service<Engine::RenderService>();
        rt_->AddScene("SnapshotDemo",
                      Testing::Files::Source("content/scenes/SnapshotDemo.scene.json"));
        EXPECT_TRUE(rt_->runtime().scenes().LoadSceneNow("SnapshotDemo"));
    }
    ~SnapshotDemo() {
        rt_.reset();
        Engine::Application::Configure(saved_);
    }

    Testing::TestRuntime& rt() { return *rt_; }
    Engine::Transform& board() { return GameObject::Find("Board")->transform(); }
    Engine::Handle<Engine::SpriteRenderer> shown() {
        return GameObject::Find("Snapshot")->GetComponent<Engine::SpriteRenderer>();
    }
    std::shared_ptr<Engine::RenderTexture> target() {
        return GameObject::Find("Snapshot")->GetComponent<Game::SpriteMaker>()->rt;
    }

private:
    Testing::TempDir dir_;
    Engine::Application::Settings saved_;
    std::unique_ptr<Testing::TestRuntime> rt_;
};

// The columns of the picture that show anything but the camera's background: the drawn width
// of the board.
int DrawnWidth(const Engine::Texture2D& picture) {
    int first = -1;
    int last = -1;
    for (int x = 0; x < picture.width(); ++x) {
        for (int y = 0; y < picture.height(); ++y) {
            const Engine::Color c = picture.GetPixel(x, y);
            const Engine::Color navy = Engine::Camera::kDeepNavy;
            if (std::fabs(c.r - navy.r) + std::fabs(c.g - navy.g) + std::fabs(c.b - navy.b) >
                0.3f) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

TEST(SpriteMaker, DemoSceneShowsTheBoardSnapshotTakenOneSecondAfterStart) {
    Testing::LogCapture log;
    SnapshotDemo demo;
    const Vector3 before{0.7f, 0.7f, 1.0f};
    demo.board().SetLocalScale(before);

    // The snapshot starts in the frame one second after the component's start (frame 1).
    demo.rt().Step(60);
    EXPECT_EQ(demo.board().localScale(), before);
    EXPECT_FALSE(demo.shown()->sprite());

    // Frame 61: the board is enlarged and drawn so into the target.
    demo.rt().Step();
    EXPECT_EQ(demo.board().localScale(), (Vector3{0.8f, 0.8f, 1.0f}));
    EXPECT_FALSE(demo.shown()->sprite()) << "the sprite is shown a frame later";

    // Frame 62: the sprite is shown and the scale is what it was, exactly.
    demo.rt().Step();
    EXPECT_EQ(demo.board().localScale(), before);
    const auto sprite = demo.shown()->sprite();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture()->width(), demo.target()->width());
    EXPECT_EQ(sprite->texture()->height(), demo.target()->height());
    EXPECT_EQ(sprite->rect(), (Engine::Rect{0, 0, 300, 200}));
    EXPECT_EQ(sprite->pivot(), (Engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(sprite->pixelsPerUnit(), 100.0f);

    // The board is 2.5 units wide: drawn at 0.8 it is 200 pixels, not the 175 of 0.7.
    EXPECT_NEAR(DrawnWidth(*sprite->texture()), 200, 2);
    // The target keeps being drawn each frame; the snapshot is a copy of frame 61.
    demo.rt().Step();
    Engine::Texture2D now(300, 200);
    Engine::RenderTexture::SetActive(demo.target());
    now.ReadPixels(Engine::Rect(0, 0, 300, 200), 0, 0);
    Engine::RenderTexture::SetActive(nullptr);
    EXPECT_NEAR(DrawnWidth(now), 175, 2);
    EXPECT_TRUE(log.errors().empty());

    // Once per start: no second snapshot later.
    demo.rt().StepSeconds(2);
    EXPECT_EQ(demo.shown()->sprite(), sprite);
}

TEST(SpriteMaker, WithoutATargetNothingChangesAndTheReasonIsLogged) {
    Testing::LogCapture log;
    Testing::TestRuntime rt;
    Game::RegisterBoardTypes();
    auto board = GameObject::Create("Board");
    auto maker = GameObject::Create("Snapshot");
    maker->AddComponent<Engine::SpriteRenderer>();
    auto component = maker->AddComponent<Game::SpriteMaker>();
    component->board = board;
    rt.StepSeconds(1.5);
    EXPECT_EQ(board->transform().localScale(), Vector3::One());
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("render target"), std::string::npos) << log.errors()[0];
}

}  // namespace
