/*
 * Plays sprite animations through a Figure and checks which sprite the Image beside it shows and
 * which Complete events arrive. FigureRun sets up the runtime, the two components and a listener
 * that logs completions; the tests then step time and compare sprites by pointer. Times are chosen
 * between frame boundaries, so small rounding in the clock cannot change the expected sprite.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Figure.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "support/LogCapture.h"
#include "support/TestRuntime.h"

namespace {

using Engine::Figure;
using Engine::FigureAnimation;

// A new sprite over its own texture comes back from each call, so two frames never compare equal
// by pointer.
std::shared_ptr<Engine::Sprite> Frame() {
    return Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(4, 4),
                                  Engine::Rect(0, 0, 4, 4), {0.5f, 0.5f});
}

// A figure with "wave" (3 frames at 10 a second: 0.3 s) and "idle" (2 frames at 10: 0.2 s).
struct FigureRun {
    Testing::TestRuntime rt;
    std::vector<std::shared_ptr<Engine::Sprite>> wave = {Frame(), Frame(), Frame()};
    std::vector<std::shared_ptr<Engine::Sprite>> idle = {Frame(), Frame()};
    Engine::Handle<Engine::Image> image;
    Engine::Handle<Figure> figure;
    // Entries read "track:name" in order of arrival, for example "0:wave".
    std::vector<std::string> completions;

    FigureRun(const std::string& starting, bool loop) {
        auto o = Engine::GameObject::Create("Figure");
        // The object stays inactive until the animations, the starting choice and the listener are
        // in place. Activating it then shows the first frame without a step.
        o->SetActive(false);
        image = o->AddComponent<Engine::Image>();
        figure = o->AddComponent<Figure>();
        figure->animations = {FigureAnimation{"wave", wave, 10}, FigureAnimation{"idle", idle, 10}};
        figure->startingAnimation = starting;
        figure->startingLoop = loop;
        // The listener captures this, so a FigureRun must stay where it was built; a copy's events
        // would still go to the original.
        figure->state().Complete.AddListener([this](int track, std::string name) {
            completions.push_back(std::to_string(track) + ":" + name);
        });
        o->SetActive(true);
    }
};

TEST(UIFigure, AOneOffAnimationCompletesOnceAndHoldsItsLastFrame) {
    FigureRun run("wave", false);
    EXPECT_EQ(run.image->sprite(), run.wave[0]);
    // 0.15 s at 10 frames a second is 1.5 frames, which is index 1.
    run.rt.StepSeconds(0.15);
    EXPECT_EQ(run.image->sprite(), run.wave[1]);
    EXPECT_TRUE(run.completions.empty());
    run.rt.StepSeconds(0.2);
    EXPECT_EQ(run.completions, (std::vector<std::string>{"0:wave"}));
    run.rt.StepSeconds(1);
    EXPECT_EQ(run.completions.size(), 1u);
    EXPECT_EQ(run.image->sprite(), run.wave[2]);
}

TEST(UIFigure, ALoopingAnimationCompletesEveryRoundAndSetAnimationSwitchesTracks) {
    FigureRun run("idle", true);
    // 0.65 s holds three full rounds of 0.2 s and a quarter of the fourth, hence three
    // completions.
    run.rt.StepSeconds(0.65);
    EXPECT_EQ(run.completions, (std::vector<std::string>{"0:idle", "0:idle", "0:idle"}));
    EXPECT_TRUE(run.figure->state().GetCurrent(0)->loop);

    // A higher track is shown over track 0 while it plays.
    run.completions.clear();
    ASSERT_TRUE(run.figure->state().SetAnimation(1, "wave", false));
    run.rt.Step();
    EXPECT_EQ(run.image->sprite(), run.wave[0]);
    run.figure->state().ClearTrack(1);
    run.rt.Step();
    EXPECT_NE(run.image->sprite(), run.wave[0]);

    Testing::LogCapture logs;
    // An unknown name returns false with one error and leaves the running animation in place.
    EXPECT_FALSE(run.figure->state().SetAnimation(0, "dance", true));
    EXPECT_EQ(run.figure->state().GetCurrent(0)->name, "idle");
    EXPECT_EQ(logs.errors().size(), 1u);
}

}  // namespace
