/*
 * Checks the queue that runs actions on a later frame: AddCallback only stores an action, and the
 * component runs what is stored when the runtime steps. The actions write numbers to a shared
 * list, which shows the order and the frame in which they ran.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "framework/messaging/CallbackUpdater.h"
#include "support/LogCapture.h"
#include "support/TestRuntime.h"

namespace {

using Engine::GameObject;
using Engine::Handle;
using TOOLS::CallbackUpdater;

class CallbackQueue : public ::testing::Test {
protected:
    Testing::LogCapture log;
    Testing::TestRuntime rt;
    // Members are built in order, so the runtime is up before this object is made in it.
    Handle<CallbackUpdater> queue = GameObject::Create("q")->AddComponent<CallbackUpdater>();
    std::vector<int> ran;
};

TEST_F(CallbackQueue, RunsQueuedActionsInOrderAtTheNextFrameAndSkipsEmptyOnes) {
    queue->AddCallback([&] { ran.push_back(1); });
    queue->AddCallback(nullptr);
    queue->AddCallback([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    rt.Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue->pendingCount(), 0u);
    rt.Step();
    EXPECT_EQ(ran.size(), 2u) << "each action runs once";
}

TEST_F(CallbackQueue, AnActionQueuedWhileTheQueueRunsWaitsForTheNextFrame) {
    queue->AddCallback([&] {
        ran.push_back(1);
        // Adding from inside a running action must not extend the current pass, or an action that
        // queues itself again would never let the frame end.
        queue->AddCallback([&] { ran.push_back(2); });
    });
    rt.Step();
    EXPECT_EQ(ran, std::vector<int>{1});
    rt.Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(CallbackQueue, AFailingActionIsDroppedAndTheRestRunNextFrame) {
    queue->AddCallback([&] { ran.push_back(1); });
    // The failure ends this frame's pass: 1 has run, the throwing action is dropped, and 3 waits
    // for the next frame.
    queue->AddCallback([] { throw std::runtime_error("no"); });
    queue->AddCallback([&] { ran.push_back(3); });
    rt.Step();
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_EQ(log.errors(), std::vector<std::string>{"A queued action failed: no"});
    rt.Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

TEST_F(CallbackQueue, NothingRunsWhileDisabledAndQueuedActionsDieWithTheComponent) {
    queue->SetEnabled(false);
    queue->AddCallback([&] { ran.push_back(1); });
    // Three frames pass without the action running or getting lost; it runs once the component is
    // enabled.
    rt.Step(3);
    EXPECT_TRUE(ran.empty());
    queue->SetEnabled(true);
    rt.Step();
    EXPECT_EQ(ran, std::vector<int>{1});

    queue->AddCallback([&] { ran.push_back(2); });
    // Destroyed before the next frame, so the 2 is never added.
    GameObject::DestroyImmediate(Engine::MakeHandle(&queue->gameObject()));
    rt.Step(2);
    EXPECT_EQ(ran, std::vector<int>{1});
}

}  // namespace
