/*
 * Follows an advert reward across threads. An advert thread raises the reward event, ATAdManager
 * runs the callback given to showVideo on that same thread, and the callback just queues the
 * payout on a CallbackUpdater, which pays during a frame on the main thread. CoinScreen plays the
 * game's part and counts what ran where. One test raises the events from a thread of its own, the
 * other lets the house adverts answer, and in both the main thread keeps stepping frames.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "AdsFixture.h"
#include "engine/scene/GameObject.h"
#include "framework/messaging/CallbackUpdater.h"
#include "gateways/ATAdManager.h"
#include "gateways/AnalysisParams.h"
#include "services/Analytics.h"
#include "services/FileAnalytics.h"

namespace {

using Game::AnalysisParams;
using Game::ATAdManager;

const std::string kVideo = "facets_rewarded_main";

// Game state that only the main thread may touch, fed from reward callbacks the way the level
// select feeds it: the callback sends its ad-complete event with parameters of its own and
// queues the payout on a CallbackUpdater.
struct CoinScreen {
    // Creating the object needs a running engine, so a CoinScreen has to be made after the
    // AdsWorld.
    Engine::Handle<TOOLS::CallbackUpdater> updater =
        Engine::GameObject::Create("screen")->AddComponent<TOOLS::CallbackUpdater>();
    // The plain ints are changed only inside queued payouts, which belong to the main thread. The
    // atomic counter is changed by the callback itself, whichever thread that runs on.
    int coins = 0;
    int paidOffMainThread = 0;
    std::atomic<int> callbacksOnMainThread{0};

    std::function<void(int)> Callback() {
        // The function holds this screen's address, so the screen must outlive its use.
        return [this](int number) {
            if (Engine::Runtime::Current().IsMainThread()) {
                ++callbacksOnMainThread;
            }
            // Local parameters keep this event apart from the ones the main thread fills through
            // RecordLevel at the same time.
            Services::AnalyticsParameters own;
            Services::Analytics::AdComplete(true,
                                            AnalysisParams::RecordAdInto(own, "main_coin_ad", 31));
            updater->AddCallback([this, number] {
                if (!Engine::Runtime::Current().IsMainThread()) {
                    ++paidOffMainThread;
                }
                coins += number;
            });
        };
    }
};

std::size_t Count(const std::vector<std::string>& ops, const std::string& op) {
    return static_cast<std::size_t>(std::count(ops.begin(), ops.end(), op));
}

// An SDK thread starts the manager and delivers rewards and closes while the main thread runs
// frames, shows videos, requests interstitials and sends events of its own.
TEST(AdThreads, RewardsFromTheSdkThreadReachTheGameOnlyOnTheMainThread) {
    constexpr int kRewards = 300;
    Testing::AdsWorld w;
    Services::Analytics::Install(
        std::make_shared<Services::FileAnalytics>(Services::FileAnalytics::DefaultPath()));
    auto manager = ATAdManager::GetInstance();
    CoinScreen screen;
    manager->initSDK();
    const std::function<void(int)> callback = screen.Callback();
    // The callback has to be in place before the thread starts, or the first rewards would find
    // nobody to pay.
    manager->showVideo(callback);

    std::atomic<bool> done{false};
    std::thread sdkThread([&] {
        w.sdk->initListener()->OnInitSuccess();
        // The listener exists only once OnInitSuccess has registered it, so it is fetched after
        // that call.
        const auto video = w.sdk->rewardedVideoListener();
        for (int i = 1; i <= kRewards; ++i) {
            Services::AdCallbackInfo info;
            info.placementId = kVideo;
            info.rewardNumber = i;
            video->OnRewardedVideoRewarded(kVideo, info);
            video->OnRewardedVideoClosed(kVideo, true, info);
        }
        done = true;
    });
    int mainEvents = 0;
    while (!done) {
        manager->showInterstitialAd();
        manager->showVideo(callback);
        Services::Analytics::CustomEvent("tips_coins", AnalysisParams::RecordLevel(12));
        ++mainEvents;
        w.rt.Step();
    }
    sdkThread.join();
    // Payouts queued after the loop's last frame are still waiting. Nothing more is added after
    // the join, so one frame runs them all.
    w.rt.Step();

    // Rewards 1 to 300, each paid once, add up to 300 * 301 / 2 = 45150.
    EXPECT_EQ(screen.coins, kRewards * (kRewards + 1) / 2);
    EXPECT_EQ(screen.paidOffMainThread, 0);
    EXPECT_EQ(screen.callbacksOnMainThread.load(), 0);
    const auto ops = w.sdk->ops();
    EXPECT_EQ(Count(ops, "SetBannerListener"), 1u);
    EXPECT_EQ(Count(ops, "SetInterstitialListener"), 1u);
    EXPECT_EQ(Count(ops, "SetRewardedVideoListener"), 1u);
    // One load from the start and one after each of the 300 closes make 301.
    EXPECT_EQ(Count(ops, "LoadRewardedVideo " + kVideo), static_cast<std::size_t>(kRewards + 1));

    Services::Analytics::Install(nullptr);
    std::ifstream in(Services::FileAnalytics::DefaultPath());
    const std::string ver = Engine::Application::version();
    // ordered_json compares keys in order, so a line counts only if its fields also stand in this
    // order.
    const nlohmann::ordered_json adComplete = {
        {"event", "ad_complete"},
        {"params", {{"rewarded", true}, {"ver", ver}, {"place", "main_coin_ad"}, {"level", 31}}}};
    const nlohmann::ordered_json custom = {
        {"event", "custom"}, {"name", "tips_coins"}, {"params", {{"ver", ver}, {"level", 12}}}};
    int completes = 0;
    int customs = 0;
    for (std::string line; std::getline(in, line);) {
        // With exceptions turned off, a broken line becomes a discarded value that equals neither
        // event and is reported below.
        const auto j = nlohmann::ordered_json::parse(line, nullptr, false);
        if (j == adComplete) {
            ++completes;
        } else if (j == custom) {
            ++customs;
        } else {
            ADD_FAILURE() << "mixed or broken line: " << line;
        }
    }
    EXPECT_EQ(completes, kRewards);
    EXPECT_EQ(customs, mainEvents);
}

// House adverts answer on their own thread while the main thread runs the frames.
TEST(AdThreads, HouseAdvertsPayOnTheirThreadAndTheGameOnTheMainThread) {
    Testing::AdsWorld w;
    Services::HouseAdSdk::Options options;
    options.rewardedCountdown = 1.0;
    options.closeWhenCountdownEnds = true;
    w.UseHouseAds(options);
    auto manager = ATAdManager::GetInstance();
    CoinScreen screen;
    manager->initSDK();
    int shows = 0;
    for (int frame = 0; frame < 600; ++frame) {
        // No video starts after frame 399; the remaining 200 frames let the last one finish and
        // its payout run.
        if (frame < 400 && manager->isVideoReady()) {
            manager->showVideo(screen.Callback());
            ++shows;
        }
        w.rt.Step();
    }
    // How many videos fit depends on the advert thread's timing, so this is a lower bound, while
    // the coins must match the shows exactly, one for each.
    EXPECT_GE(shows, 3);
    EXPECT_EQ(screen.coins, shows) << "each shown video paid once";
    EXPECT_EQ(screen.paidOffMainThread, 0);
    EXPECT_EQ(screen.callbacksOnMainThread.load(), 0);
    EXPECT_TRUE(w.log.errors().empty());
}

}  // namespace
