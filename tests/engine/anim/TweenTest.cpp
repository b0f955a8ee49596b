/*
 * Runs tweens on a frame clock stepped by hand and checks the positions, progress values and
 * completion calls they leave behind. The tests that move objects start a TestRuntime first, then
 * create objects and tweens, and let time pass only through rt.Step, where one frame is 1/60 s, so
 * a duration turns into a known number of frames. Callbacks write to locals captured by reference,
 * which the test reads between steps. The last test needs no runtime, because it evaluates the
 * easing curves directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/scene/GameObject.h"
#include "support/TestRuntime.h"

namespace {

using Engine::Ease;
using Engine::GameObject;
using Engine::Tween;

TEST(Tween, ReachesItsTargetExactlyInTheFrameItsTimeIsUp) {
    Testing::TestRuntime rt;
    auto o = GameObject::Create("page");
    // The nonzero y and z show at the end that an x tween writes back the other two axes
    // unchanged.
    o->transform().SetLocalPosition({0, 7, 3});
    bool completed = false;
    auto tween = Tween::LocalMoveX(o->transform(), 10, 0.2f);
    tween->OnComplete([&] { completed = true; });
    EXPECT_EQ(o->transform().localPosition().x, 0.0f) << "nothing moves before the next frame";
    float last = 0.0f;
    for (int frame = 1; frame < 12; ++frame) {
        rt.Step();
        const float x = o->transform().localPosition().x;
        // Strict bounds on both sides: the object moves in every frame, yet frame 11 must stop
        // short, at about 9.93 with the default curve.
        EXPECT_GT(x, last) << frame;
        EXPECT_LT(x, 10.0f) << frame;
        last = x;
    }
    EXPECT_FALSE(completed);
    rt.Step();  // 12 frames of 1/60 s are 0.2 s
    EXPECT_EQ(o->transform().localPosition(), (Engine::Vector3{10, 7, 3}));
    EXPECT_TRUE(completed);
    EXPECT_FALSE(tween->IsActive());
    rt.Step();
    EXPECT_EQ(o->transform().localPosition().x, 10.0f);
}

TEST(Tween, EasesOutByDefaultAndSnapsWhenAsked) {
    Testing::TestRuntime rt;
    auto eased = GameObject::Create("eased");
    auto linear = GameObject::Create("linear");
    auto snapped = GameObject::Create("snapped");
    Tween::LocalMoveY(eased->transform(), 100, 1.0f);
    Tween::LocalMoveY(linear->transform(), 100, 1.0f)->SetEase(Ease::Linear);
    Tween::LocalMoveY(snapped->transform(), 100, 1.0f, true);
    rt.Step(30);
    // Half the time has passed. Linear gives 50, and the default curve gives 1 - 0.5 * 0.5 = 0.75
    // of the way, so 75.
    EXPECT_NEAR(linear->transform().localPosition().y, 50.0f, 1e-3f);
    EXPECT_NEAR(eased->transform().localPosition().y, 75.0f, 1e-3f);
    EXPECT_EQ(snapped->transform().localPosition().y, 75.0f);
    // At frame 30 the eased value is a whole number anyway. One frame later it is about 76.64, so
    // only a snapped tween still shows a whole number.
    rt.Step();
    const float y = snapped->transform().localPosition().y;
    EXPECT_EQ(y, std::round(y));
    EXPECT_EQ(eased->transform().localPosition().x, 0.0f) << "a y tween leaves x alone";
}

TEST(Tween, DiesWithItsTargetAndWhenKilled) {
    Testing::TestRuntime rt;
    auto doomed = GameObject::Create("doomed");
    auto kept = GameObject::Create("kept");
    bool completed = false;
    auto dying = Tween::LocalMoveX(doomed->transform(), 5, 0.1f);
    dying->OnComplete([&] { completed = true; });
    auto killed = Tween::LocalMoveX(kept->transform(), 5, 0.1f);
    rt.Step(2);
    GameObject::Destroy(doomed);
    killed->Kill();
    const float where = kept->transform().localPosition().x;
    // Together with the first two frames this passes the 6 frames both tweens would have needed,
    // so a tween still running would have moved or completed by now.
    rt.Step(10);
    EXPECT_FALSE(dying->IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(kept->transform().localPosition().x, where);
}

TEST(Tween, AProgressTweenEndsAtOneLoopsWhenAskedAndCompletesOnDemand) {
    Testing::TestRuntime rt;
    auto o = GameObject::Create("piece");
    std::vector<float> seen;
    int completions = 0;
    auto once = Tween::Progress(o->transform(), 0.1f, [&](float p) { seen.push_back(p); });
    once->OnComplete([&] { ++completions; });
    rt.Step(6);  // 0.1 s
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_NEAR(seen.front(), 1.0f / 6.0f, 1e-5f) << "linear unless eased";
    EXPECT_EQ(seen.back(), 1.0f);
    EXPECT_EQ(completions, 1);

    // Two rounds of 0.05 s: the progress starts over once, and the end is exactly 1.
    std::vector<float> rounds;
    // A round is 3 frames, so two rounds give 6 values and the last 2 of the 8 steps must add
    // none. The third frame already belongs to the second round, hence rounds[2] below rounds[1].
    Tween::Progress(o->transform(), 0.05f, [&](float p) { rounds.push_back(p); })->SetLoops(2);
    rt.Step(8);
    ASSERT_EQ(rounds.size(), 6u);
    EXPECT_LT(rounds[2], rounds[1]) << "the second round starts over";
    EXPECT_EQ(rounds.back(), 1.0f);

    // A pulse runs until it is ended; ending it at once sets its end and completes it.
    float pulse = -1.0f;
    bool ended = false;
    auto forever = Tween::Progress(o->transform(), 0.1f, [&](float p) { pulse = p; });
    forever->SetLoops(Tween::kLoopForever).OnComplete([&] { ended = true; });
    rt.Step(100);
    EXPECT_TRUE(forever->IsActive());
    EXPECT_LT(pulse, 1.0f);
    forever->Complete();
    EXPECT_EQ(pulse, 1.0f);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(forever->IsActive());
    // Completing an ended tween must do nothing.
    forever->Complete();
    rt.Step();
    EXPECT_EQ(pulse, 1.0f) << "nothing more once ended";
}

TEST(Tween, EasingCurvesRunFromZeroToOne) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                   Ease::OutCubic, Ease::InOutCubic}) {
        EXPECT_EQ(Engine::Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Engine::Evaluate(e, 1.0f), 1.0f);
        // Time past the end is held at 1, so a late frame cannot overshoot the target.
        EXPECT_EQ(Engine::Evaluate(e, 2.0f), 1.0f);
        float last = 0.0f;
        for (int i = 1; i <= 10; ++i) {
            const float v = Engine::Evaluate(e, static_cast<float>(i) / 10.0f);
            EXPECT_GE(v, last);
            last = v;
        }
    }
    EXPECT_FLOAT_EQ(Engine::Evaluate(Ease::InOutQuad, 0.5f), 0.5f);
    // 1 - 0.5 * 0.5 * 0.5 = 0.875.
    EXPECT_FLOAT_EQ(Engine::Evaluate(Ease::OutCubic, 0.5f), 0.875f);
}

}  // namespace
