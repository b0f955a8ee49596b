#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "framework/messaging/CallbackUpdater.h"
#include "support/TestRuntime.h"

namespace {

// Four threads fill the queue while the main thread runs frames: every action runs exactly once,
// on the main thread, and each thread's actions run in the order that thread added them.
TEST(CallbackUpdaterThreads, NothingLostNothingTwiceOrderKeptPerThread) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2000;
    Testing::TestRuntime rt;
    auto queue = Engine::GameObject::Create("q")->AddComponent<TOOLS::CallbackUpdater>();
    TOOLS::CallbackUpdater* raw = queue.Get();
    std::vector<std::pair<int, int>> ran;  // touched by the main thread only
    std::atomic<int> wrongThread{0};
    std::atomic<int> finished{0};

    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                raw->AddCallback([&, t, i] {
                    if (!Engine::Runtime::Current().IsMainThread()) {
                        ++wrongThread;
                    }
                    ran.emplace_back(t, i);
                });
                if (i % 64 == 0) {
                    std::this_thread::yield();
                }
            }
            ++finished;
        });
    }
    while (finished.load() < kThreads) {
        rt.Step();
    }
    for (auto& p : producers) {
        p.join();
    }
    rt.Step(2);

    EXPECT_EQ(wrongThread.load(), 0);
    ASSERT_EQ(ran.size(), static_cast<std::size_t>(kThreads * kPerThread));
    std::map<int, int> next;
    for (const auto& [t, i] : ran) {
        EXPECT_EQ(i, next[t]) << "thread " << t;
        next[t] = i + 1;
    }
}

}  // namespace
