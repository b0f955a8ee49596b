#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/AssetLoadWorker.h"
#include "engine/assets/TextAsset.h"
#include "support/ContentDir.h"
#include "support/LogCapture.h"
#include "support/TestRuntime.h"
#include "support/ZipBuilder.h"

namespace {

// Where the build has no threads, the worker runs its jobs on the main thread at the start of
// the next frame, in the order they were queued, jobs queued by a job included.
TEST(AssetLoadWorker, ThreadlessJobsRunInOrderAtTheStartOfTheNextFrame) {
    Testing::TestRuntime rt;
    Testing::LogCapture log;
    Engine::AssetLoadWorker& worker = rt.runtime().loader();
    worker.SetThreadless(true);
    std::vector<std::string> ran;
    std::vector<std::thread::id> threads;
    const auto record = [&](std::string name) {
        ran.push_back(std::move(name));
        threads.push_back(std::this_thread::get_id());
    };
    worker.Enqueue([&] { record("first"); });
    worker.Enqueue([&] { throw std::runtime_error("broken file"); });
    worker.Enqueue([&] {
        record("second");
        worker.Enqueue([&] { record("queued by second"); });
    });
    EXPECT_TRUE(ran.empty());

    rt.Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "queued by second"}));
    for (const std::thread::id id : threads) {
        EXPECT_EQ(id, std::this_thread::get_id());
    }
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("broken file"), std::string::npos);
}

// A routine sees a bundle it opens complete at the same frame whether the worker has a thread
// (frame-synchronous) or none, and a threadless worker in a run that never waits (a browser
// page) is no later.
TEST(AssetLoadWorker, ThreadlessOpensCompleteAtTheSameFramesAsThreaded) {
    struct Case {
        const char* name;
        bool threadless;
        bool frameSynchronous;
    };
    const Case cases[] = {{"thread, frame-synchronous", false, true},
                          {"threadless, frame-synchronous", true, true},
                          {"threadless, never waiting", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::ContentDir content;
        Testing::TestRuntime rt;
        Testing::LogCapture log;
        for (const char* name : {"a", "b", "c"}) {
            content.Bundle(name, Testing::ZipBuilder().Add("entry.txt", name));
        }
        Engine::AssetLoadWorker& worker = rt.runtime().loader();
        worker.SetThreadless(c.threadless);
        worker.SetFrameSynchronous(c.frameSynchronous);

        std::vector<std::shared_ptr<Engine::AssetBundleCreateRequest>> requests;
        requests.push_back(Engine::AssetBundle::LoadFromStreamingAssetsAsync("a"));
        requests.push_back(Engine::AssetBundle::LoadFromStreamingAssetsAsync("b"));
        rt.Step();
        requests.push_back(Engine::AssetBundle::LoadFromStreamingAssetsAsync("c"));
        if (c.threadless || c.frameSynchronous) {
            EXPECT_TRUE(requests[0]->isDone());
            EXPECT_TRUE(requests[1]->isDone());
        }
        if (c.threadless) {
            EXPECT_FALSE(requests[2]->isDone());
        }
        rt.Step();
        worker.WaitIdle();
        for (const auto& request : requests) {
            ASSERT_TRUE(request->isDone());
            ASSERT_TRUE(request->assetBundle());
        }
        EXPECT_EQ(requests[2]->assetBundle()->LoadAsset<Engine::TextAsset>("entry")->text(), "c");
        EXPECT_TRUE(log.errors().empty());
    }
}

}  // namespace
