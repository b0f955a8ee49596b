/*
 * Runs the ad manager against the house advert SDK and checks its log lines, the card or banner on
 * the presenter and the reward, frame by frame. Each test builds an AdsWorld, swaps in the house
 * SDK, starts the manager with initSDK and then steps the runtime, 60 frames to the second.
 * NewInfoLines hands out each line once, so a check covers just what was logged since the one
 * before, and tests that skip the start call it once to drop those lines. Time passes only through
 * the steps, so delays can be checked to the exact frame.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/scene/GameObject.h"
#include "framework/messaging/CallbackUpdater.h"
#include "gateways/ATAdManager.h"

namespace {

using Game::ATAdManager;
using Services::HouseAdSdk;
using Testing::AdsWorld;

const std::string kVideo = "facets_rewarded_main";

// The ad manager's own lines among the log lines.
std::vector<std::string> Developer(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        if (line.rfind("Developer", 0) == 0) {
            out.push_back(line);
        }
    }
    return out;
}

// A screen that pays a video's reward the way the level select does: the callback, on the SDK's
// thread, only queues the work for the main thread.
struct CoinScreen {
    // Creating the object needs a running engine, so a CoinScreen is declared after the AdsWorld.
    Engine::Handle<TOOLS::CallbackUpdater> updater =
        Engine::GameObject::Create("screen")->AddComponent<TOOLS::CallbackUpdater>();
    int coins = 0;
    int callbacksOnMainThread = 0;
    int paidOffMainThread = 0;

    std::function<void(int)> Callback() {
        // The callback holds a plain pointer to this screen, which therefore has to outlive the
        // video and the work still queued.
        return [this](int number) {
            if (Engine::Runtime::Current().IsMainThread()) {
                ++callbacksOnMainThread;
            }
            // The number is copied into the queued work, because the callback has returned by the
            // time the main thread runs it.
            updater->AddCallback([this, number] {
                if (!Engine::Runtime::Current().IsMainThread()) {
                    ++paidOffMainThread;
                }
                coins += 10 * number;
            });
        };
    }
};

TEST(HouseAds, ARewardedVideoCountsDownPaysClosesAndTheNextOneLoads) {
    AdsWorld w;
    HouseAdSdk& house = w.UseHouseAds({});
    auto manager = ATAdManager::GetInstance();
    CoinScreen screen;
    manager->initSDK();

    // 17 frames are 0.283 s, just short of the 0.3 s start delay; the next one, the 18th, reaches
    // it.
    w.rt.Step(17);
    EXPECT_TRUE(Developer(w.NewInfoLines()).empty());
    w.rt.Step();  // 0.3 s: the start is answered
    EXPECT_EQ(Developer(w.NewInfoLines()),
              (std::vector<std::string>{"Developer Develop callback SDK initSuccess",
                                        "Developer init video....placementId:" + kVideo}));
    w.rt.Step(29);
    EXPECT_FALSE(manager->isVideoReady());
    w.rt.Step();  // 0.5 s later: all three are loaded
    EXPECT_TRUE(manager->isVideoReady());
    EXPECT_EQ(Developer(w.NewInfoLines()),
              (std::vector<std::string>{
                  "Developer callback onAdLoad :facets_banner_main",
                  "Developer callback onInterstitialAdLoad :facets_interstitial_levels",
                  "Developer onRewardedVideoAdLoaded------"}));

    manager->showVideo(screen.Callback());
    w.rt.Step();
    // The frame of the show, from which the 15 s countdown is measured: 900 frames later the
    // reward is due.
    const std::uint64_t shownAt = w.rt.runtime().frameCount();
    auto lines = Developer(w.NewInfoLines());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Developer show video....");
    EXPECT_EQ(lines[1].rfind("Developer onRewardedVideoAdPlayStart------->{", 0), 0u) << lines[1];
    ASSERT_TRUE(w.presenter->IsCovering());
    EXPECT_TRUE(house.overlay().covering());
    // A copy, so the checks below read the card as it was at the show.
    const Services::AdCard card = *w.presenter->last().card;
    EXPECT_EQ(card.kind, Services::AdCardKind::RewardedVideo);
    EXPECT_EQ(card.placementId, kVideo);
    EXPECT_DOUBLE_EQ(card.secondsLeft, 15.0);
    EXPECT_FALSE(card.closeVisible);
    EXPECT_FALSE(manager->isVideoReady()) << "the shown video is used up";

    // 600 frames are 10 s, which leaves 5 of the 15.
    w.rt.Step(600);
    EXPECT_NEAR(w.presenter->last().card->secondsLeft, 5.0, 1e-6);
    // Frame 899 after the show, the last one without a reward or a close button.
    w.rt.Step(299);
    EXPECT_EQ(screen.coins, 0);
    EXPECT_FALSE(w.presenter->last().card->closeVisible);
    w.rt.Step();  // 15 s after the show: the reward
    EXPECT_EQ(w.rt.runtime().frameCount(), shownAt + 900);
    if (HouseAdSdk::kFreeRunningBuild) {
        // Free running, the reward may come after the screen's update of its frame; the queue
        // then pays in the next one.
        w.rt.Step();
    }
    EXPECT_EQ(screen.coins, 10) << "paid in the same frame, by the screen's queue";
    EXPECT_EQ(screen.callbacksOnMainThread, 0);
    EXPECT_EQ(screen.paidOffMainThread, 0);
    lines = Developer(w.NewInfoLines());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("Developer onRewardedVideoAdPlayEnd------->{", 0), 0u);
    EXPECT_EQ(lines[1].rfind("Developer onReward------->{", 0), 0u);
    // One reward at 10 coins each gives the 10 coins checked above.
    EXPECT_NE(lines[1].find("\"reward_number\":1"), std::string::npos) << lines[1];
    const Services::AdCard ended = *w.presenter->last().card;
    EXPECT_TRUE(ended.closeVisible);
    EXPECT_TRUE(ended.rewardEarned);
    EXPECT_EQ(ended.secondsLeft, 0.0);

    // The end of the video does not take the card down; it covers the game until it is closed.
    house.TapClose();
    w.rt.Step();
    lines = Developer(w.NewInfoLines());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Developer onRewardedVideoAdPlayClosed------isReward:True->{", 0), 0u);
    EXPECT_FALSE(w.presenter->IsCovering());
    // Closing starts the next load, which takes 30 frames, or 0.5 s, as the first one did.
    w.rt.Step(30);
    EXPECT_EQ(Developer(w.NewInfoLines()),
              (std::vector<std::string>{"Developer onRewardedVideoAdLoaded------"}));
    EXPECT_TRUE(manager->isVideoReady());
    // Neither the close nor the new load pays a second time.
    EXPECT_EQ(screen.coins, 10);
    EXPECT_EQ(w.presenter->cardsShown(), 1u);
    EXPECT_TRUE(w.log.errors().empty());
}

TEST(HouseAds, AnInterstitialClosesOnlyOnceItsCloseButtonShowsAndIsRequestedAgain) {
    AdsWorld w;
    HouseAdSdk& house = w.UseHouseAds({});
    auto manager = ATAdManager::GetInstance();
    manager->initSDK();
    // 18 frames for the start and 30 for the loads, so the interstitial is ready.
    w.rt.Step(48);
    w.NewInfoLines();

    manager->showInterstitialAd();
    w.rt.Step();
    EXPECT_EQ(w.presenter->last().card->kind, Services::AdCardKind::Interstitial);
    // With no line logged, at(0) throws and fails the test instead of reading past the end.
    EXPECT_NE(Developer(w.NewInfoLines())
                  .at(0)
                  .find("Developer callback onInterstitialAdShow :facets_interstitial_levels->{"),
              std::string::npos);
    // Too early: this tap is neither obeyed nor remembered, as the card is still up when the
    // countdown ends.
    house.TapClose();
    // 299 frames and the one after make 300, the 5 s countdown of an interstitial.
    w.rt.Step(299);
    EXPECT_TRUE(w.presenter->IsCovering()) << "no close button before the countdown ends";
    w.rt.Step();
    EXPECT_TRUE(w.presenter->last().card->closeVisible);
    house.TapClose();
    w.rt.Step();
    EXPECT_FALSE(w.presenter->IsCovering());
    // The one new line belongs to the close; the load that follows it is logged 30 frames later.
    EXPECT_EQ(Developer(w.NewInfoLines()).size(), 1u);
    w.rt.Step(30);
    EXPECT_EQ(Developer(w.NewInfoLines()),
              (std::vector<std::string>{
                  "Developer callback onInterstitialAdLoad :facets_interstitial_levels"}));
}

TEST(HouseAds, TheBannerIsAStripAtTheBottomThatRefreshesWhileShown) {
    AdsWorld w;
    w.UseHouseAds({});
    auto manager = ATAdManager::GetInstance();
    manager->initSDK();
    w.rt.Step(48);
    w.NewInfoLines();

    manager->showBannerAd();
    w.rt.Step();
    // Stops the test when there is no banner, since the next check dereferences it.
    ASSERT_TRUE(w.presenter->last().banner);
    EXPECT_EQ(*w.presenter->last().banner,
              (Services::AdBannerStrip{"facets_banner_main", Services::AdBannerPosition::Bottom,
                                       960, 100, true}));
    EXPECT_FALSE(w.presenter->IsCovering()) << "a banner covers no game";
    auto lines = Developer(w.NewInfoLines());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Developer callback onAdImpress :facets_banner_main->{", 0), 0u);
    // Exactly one refresh falls within these 30 s.
    w.rt.StepSeconds(30);
    lines = Developer(w.NewInfoLines());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Developer callback onAdAutoRefresh :facets_banner_main->{", 0), 0u);

    manager->hideBannerAd();
    w.rt.Step();
    EXPECT_FALSE(w.presenter->last().banner);
    // Longer than the 30 s in which the shown banner refreshed, so a refresh that went on while
    // hidden would be logged here.
    w.rt.StepSeconds(31);
    EXPECT_TRUE(Developer(w.NewInfoLines()).empty()) << "no refresh while hidden";
}

TEST(HouseAds, WithNoFillNothingBecomesReadyAndNothingRetries) {
    AdsWorld w;
    HouseAdSdk::Options options;
    options.mode = HouseAdSdk::Mode::NoFill;
    w.UseHouseAds(options);
    auto manager = ATAdManager::GetInstance();
    manager->initSDK();
    // A minute leaves ample time for a retry, which would add lines to the exact list below.
    w.rt.StepSeconds(60);
    EXPECT_FALSE(manager->isVideoReady());
    const std::string why = "the house network has no advert for this placement";
    EXPECT_EQ(
        Developer(w.NewInfoLines()),
        (std::vector<std::string>{
            "Developer Develop callback SDK initSuccess",
            "Developer init video....placementId:" + kVideo,
            "Developer callback onAdLoadFail : : facets_banner_main--code:no_fill--msg:" + why,
            "Developer callback onInterstitialAdLoadFail :facets_interstitial_levels"
            "--code:no_fill--msg:" +
                why,
            "Developer onRewardedVideoAdLoadFail------:codeno_fill--message:" + why}));

    // The callback fails the test if it runs; the show has to end in a not_ready line instead.
    manager->showVideo([](int) { ADD_FAILURE() << "no reward without a video"; });
    w.rt.Step();
    EXPECT_FALSE(w.presenter->IsCovering());
    EXPECT_EQ(Developer(w.NewInfoLines()),
              (std::vector<std::string>{"Developer show video....",
                                        "Developer onRewardedVideoAdPlayFail------code:not_ready"
                                        "---message:no advert is ready for this placement"}));
}

TEST(HouseAds, AFailedStartLoadsNothing) {
    AdsWorld w;
    HouseAdSdk::Options options;
    options.mode = HouseAdSdk::Mode::FailInit;
    w.UseHouseAds(options);
    auto manager = ATAdManager::GetInstance();
    manager->initSDK();
    // Well past the 48 frames a good start and its loads take, yet the failure is the only line.
    w.rt.StepSeconds(10);
    EXPECT_EQ(Developer(w.NewInfoLines()),
              (std::vector<std::string>{
                  "Developer callback SDK initFail:the house advert network cannot be reached"}));
    EXPECT_FALSE(manager->isVideoReady());
    EXPECT_FALSE(w.presenter->last().banner);
}

// The same run gives the same lines at the same frames, SDK thread or not.
TEST(HouseAds, AHeadlessRunIsReproducible) {
    const auto run = [] {
        // The world is local to the lambda, so each run begins with a new folder, log and runtime.
        AdsWorld w;
        HouseAdSdk::Options options;
        // Cards close by themselves, so the run needs no taps.
        options.closeWhenCountdownEnds = true;
        w.UseHouseAds(options);
        auto manager = ATAdManager::GetInstance();
        manager->initSDK();
        std::vector<std::pair<std::uint64_t, std::string>> seen;
        for (int frame = 0; frame < 1200; ++frame) {
            // Frame 60 comes after the loads are done at 48. The video's 900 frames end near 960,
            // which leaves the screen free for the interstitial at 1100.
            if (frame == 60) {
                manager->showVideo([](int) {});
                manager->showBannerAd();
            }
            if (frame == 1100) {
                manager->showInterstitialAd();
            }
            w.rt.Step();
            for (const std::string& line : w.NewInfoLines()) {
                // Pairing each line with its frame makes a line that comes one frame later count
                // as a difference.
                seen.emplace_back(w.rt.runtime().frameCount(), line);
            }
        }
        return seen;
    };
    const auto first = run();
    // Without this, two runs that logged nothing would pass as equal.
    EXPECT_GT(first.size(), 10u);
    EXPECT_EQ(run(), first);
}

}  // namespace
