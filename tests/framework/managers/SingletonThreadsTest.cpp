#include <gtest/gtest.h>

#include <thread>

#include "TestManagers.h"
#include "engine/scene/Runtime.h"
#include "support/TestRuntime.h"

namespace {

using Testing::BaseManager;
using Testing::GroupA;

std::size_t PersistentObjects() {
    return Engine::Runtime::Current().world().persistentScene().GetRootGameObjects().size();
}

// An SDK's thread that asks for a manager gets the one the main thread made, and never makes
// one itself: making objects there would race with the scene the main thread runs.
TEST(SingletonThreads, AnotherThreadFindsTheManagerThereIsAndNeverMakesOne) {
    Testing::TestRuntime rt;
    Engine::Handle<GroupA> fromThread;
    Engine::Handle<BaseManager> baseFromThread;
    std::thread([&] {
        fromThread = GroupA::GetInstance();
        baseFromThread = BaseManager::GetInstance();
    }).join();
    EXPECT_FALSE(fromThread);
    EXPECT_FALSE(baseFromThread);
    EXPECT_EQ(PersistentObjects(), 0u) << "nothing was made off the main thread";

    const auto made = GroupA::GetInstance();
    const auto base = BaseManager::GetInstance();
    ASSERT_TRUE(made && base);
    std::thread([&] {
        fromThread = GroupA::GetInstance();
        baseFromThread = BaseManager::GetInstance();
    }).join();
    EXPECT_EQ(fromThread, made);
    EXPECT_EQ(baseFromThread, base);
    EXPECT_EQ(PersistentObjects(), 2u);
}

}  // namespace
