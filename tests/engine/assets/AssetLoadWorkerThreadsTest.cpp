/*
 * Opens many bundles on the loader thread while the main thread keeps stepping frames, then reads
 * their assets on the main thread. The volume is there to make the two threads overlap, so a data
 * race in the hand-over has a chance to show.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/AssetLoadWorker.h"
#include "engine/assets/TextAsset.h"
#include "support/ContentDir.h"
#include "support/LogCapture.h"
#include "support/TestRuntime.h"

namespace {

// Bundles opened on the loader thread while frames run, then read on the main thread.
TEST(AssetLoadWorker, BundlesOpenedOnTheLoaderThreadAreUsableOnTheMainThread) {
    Testing::ContentDir content;
    Testing::TestRuntime rt;
    Testing::LogCapture log;
    constexpr int kBundles = 24;
    for (int i = 0; i < kBundles; ++i) {
        Testing::ZipBuilder zip;
        for (int k = 0; k < 20; ++k) {
            // Entry k holds 500 copies of the letter 'a' + k, so "e3" must read as 500 times 'd'.
            zip.Add("e" + std::to_string(k) + ".txt", std::string(500, static_cast<char>('a' + k)));
        }
        content.Bundle("b" + std::to_string(i), zip);
    }
    auto& worker = rt.runtime().loader();
    // With this off, a step does not wait for pending opens, so they can run across frames.
    worker.SetFrameSynchronous(false);
    std::vector<std::shared_ptr<Engine::AssetBundleCreateRequest>> requests;
    for (int i = 0; i < kBundles; ++i) {
        requests.push_back(
            Engine::AssetBundle::LoadFromStreamingAssetsAsync("b" + std::to_string(i)));
        rt.Step();
    }
    // Opens may still be pending after the loop, so the worker is drained and one more frame run
    // before the requests are read.
    worker.WaitIdle();
    rt.Step();
    for (const auto& request : requests) {
        ASSERT_TRUE(request->isDone());
        auto bundle = request->assetBundle();
        ASSERT_TRUE(bundle);
        EXPECT_EQ(bundle->LoadAsset<Engine::TextAsset>("e3")->text(), std::string(500, 'd'));
    }
    EXPECT_TRUE(log.errors().empty());
}

}  // namespace
