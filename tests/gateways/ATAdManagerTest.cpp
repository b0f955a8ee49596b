/*
 * Drives ATAdManager against the recording SDK of AdsWorld and checks both the calls that reach
 * the SDK and the lines that reach the log. initSDK copies the settings into ATAdManagerState and
 * starts the SDK; OnInitSuccess then registers the three listeners and requests the first adverts.
 * Later events come back through those listeners, which log them, request the next advert after a
 * close, or hand a reward to the callback of showVideo. The tests raise the events by hand, so a
 * listener can be used only after a successful start.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "AdsFixture.h"
#include "gateways/ATAdManager.h"
#include "gateways/ATAdManagerATCallbackListener.h"
#include "gateways/ATAdManagerState.h"
#include "services/AdMediation.h"

namespace {

using Game::ATAdManager;
using Services::AdCallbackInfo;
using Testing::AdsWorld;

// These placements must match the settings that AdsWorld supplies by default; the start-up test
// compares the same texts with the copied state.
const std::string kBanner = "facets_banner_main";
const std::string kInterstitial = "facets_interstitial_levels";
const std::string kVideo = "facets_rewarded_main";

// The info describes a rewarded video even where a test passes it to a banner or interstitial
// event. That does no harm, since the listeners take the placement they log from the separate
// argument and append the info as JSON.
AdCallbackInfo SampleInfo(int reward = 0) {
    AdCallbackInfo info;
    info.placementId = kVideo;
    info.adFormat = "rewarded_video";
    info.networkName = "house";
    info.adSourceId = "src1";
    info.showId = "show-9";
    info.rewardName = "coins";
    info.rewardNumber = reward;
    return info;
}

// initSDK and a successful start, with the calls and lines so far forgotten.
Engine::Handle<ATAdManager> Started(AdsWorld& w) {
    auto manager = ATAdManager::GetInstance();
    manager->initSDK();
    w.sdk->initListener()->OnInitSuccess();
    w.sdk->ClearCalls();
    // The result is dropped on purpose: reading the new lines marks them as seen, so the next call
    // returns just what was logged after this point.
    w.NewInfoLines();
    return manager;
}

TEST(ATAdManager, StartUpCopiesTheSettingsAndLoadsBannerInterstitialAndVideoAfterSuccess) {
    AdsWorld w;
    auto manager = ATAdManager::GetInstance();
    manager->initSDK();

    // Only the debug switch and the start may go out here; the loads have to wait for the SDK's
    // answer.
    ASSERT_EQ(w.sdk->ops(), (std::vector<std::string>{"SetLogDebug", "Start"}));
    const auto start = w.sdk->calls();
    EXPECT_TRUE(start[0].flag);
    EXPECT_EQ(start[1].appId, "facets_app_0417");
    EXPECT_EQ(start[1].appKey, "hk_7f3c91e04b2d4a6e9c58d21f");
    const Game::ATAdManagerState& state = ATAdManager::State();
    const std::pair<const std::optional<std::string>*, const char*> copies[] = {
        {&state.appID, "facets_app_0417"},
        {&state.banner_ID, "facets_banner_main"},
        {&state.interstitial_ID, "facets_interstitial_levels"},
        {&state.interstitial_win_pass_scene, "facets_scene_win_pass"},
        {&state.interstitial_restart_scene, "facets_scene_restart"},
        {&state.video_ID, "facets_rewarded_main"},
        {&state.video_revival_scene, "facets_scene_revival"},
        {&state.video_item_scene, "facets_scene_get_item"},
        {&state.video_sign_double_scene, "facets_scene_double_sign"},
    };
    // The dereferenced copy is still an optional, so a value that was not set compares unequal to
    // the text and fails the check instead of being read while empty.
    for (const auto& [copy, value] : copies) {
        EXPECT_EQ(*copy, value);
    }
    EXPECT_TRUE(w.InfoLines().empty()) << "nothing is logged before the SDK answers";

    w.sdk->ClearCalls();
    w.sdk->initListener()->OnInitSuccess();
    // Each listener is registered before its advert is requested, so that the answer to the
    // request finds it in place.
    EXPECT_EQ(w.sdk->ops(), (std::vector<std::string>{
                                "SetBannerListener", "LoadBanner " + kBanner,
                                "SetInterstitialListener", "LoadInterstitial " + kInterstitial,
                                "SetRewardedVideoListener", "LoadRewardedVideo " + kVideo}));
    // Registrations and loads alternate, so indexes 1, 3 and 5 are the banner, interstitial and
    // video requests.
    const auto loads = w.sdk->calls();
    // A fatal check, because the next one dereferences the banner extras.
    ASSERT_TRUE(loads[1].banner);
    EXPECT_EQ(
        *loads[1].banner,
        (Services::AdBannerExtras{960, 100, true, 960, Services::AdAdaptiveOrientation::Portrait}));
    EXPECT_EQ(loads[3].extras, (Services::AdExtras{{"UseRewardedVideoAsInterstitial", "0"}}));
    EXPECT_TRUE(loads[5].extras.empty());
    EXPECT_EQ(w.InfoLines(),
              (std::vector<std::string>{"Developer Develop callback SDK initSuccess",
                                        "Developer init video....placementId:" + kVideo}));
}

TEST(ATAdManager, AFailedStartIsLoggedAndLoadsNothing) {
    AdsWorld w;
    auto manager = ATAdManager::GetInstance();
    manager->initSDK();
    w.sdk->ClearCalls();
    w.sdk->initListener()->OnInitFail("network unreachable");
    EXPECT_TRUE(w.sdk->ops().empty());
    EXPECT_EQ(w.InfoLines(),
              (std::vector<std::string>{"Developer callback SDK initFail:network unreachable"}));
    // The manager can still be asked after a failed start and reports no video.
    EXPECT_FALSE(manager->isVideoReady());
}

TEST(ATAdManager, TheSettingsCopiesAndListenersBelongToTheRun) {
    {
        // The inner block is one whole run: the state has to be reset by the time the next
        // AdsWorld stands.
        AdsWorld w;
        Started(w);
        EXPECT_EQ(ATAdManager::State().video_ID, kVideo);
        EXPECT_TRUE(ATAdManager::State().callbackListener);
    }
    AdsWorld next;
    EXPECT_FALSE(ATAdManager::State().video_ID);
    EXPECT_FALSE(ATAdManager::State().callbackListener);
    // The new run registers listeners of its own with its own SDK.
    Started(next);
    ASSERT_TRUE(ATAdManager::State().callbackListener);
    // The listener kept in the state must be the very one the new SDK was given, or events would
    // reach a different object from the one the manager knows.
    EXPECT_EQ(next.sdk->rewardedVideoListener(), ATAdManager::State().callbackListener);
}

TEST(ATAdManager, EmptyKeyAndIdAreLoggedAndPassedOnUnset) {
    AdsWorld w(R"({"appKey": "", "bannerID": "b1", "videoID": "v1"})");
    auto manager = ATAdManager::GetInstance();
    manager->initSDK();
    EXPECT_EQ(w.InfoLines(),
              (std::vector<std::string>{"ATAdIDSetting: the app key has not been filled in",
                                        "ATAdIDSetting: the app id has not been filled in"}));
    // Both findings are only logged. The start still goes out as the second call, with id and key
    // unset.
    const auto calls = w.sdk->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[1].appId);
    EXPECT_FALSE(calls[1].appKey);
    EXPECT_EQ(ATAdManager::State().banner_ID, "b1");
    EXPECT_EQ(ATAdManager::State().interstitial_ID, "") << "an empty placement is copied as it is";
}

TEST(ATAdManager, MissingSettingsAreAnErrorAndTheStartGoesAheadUnset) {
    AdsWorld w(std::nullopt);
    ATAdManager::GetInstance()->initSDK();
    // This error comes from the manager's start: ATAdIDSetting::Instance() by itself logs nothing
    // when the resource is missing.
    EXPECT_EQ(w.log.errors(), (std::vector<std::string>{
                                  "ATAdIDSetting: no settings asset was found in the built-in "
                                  "resources"}));
    ASSERT_EQ(w.sdk->ops(), (std::vector<std::string>{"SetLogDebug", "Start"}));
    EXPECT_FALSE(w.sdk->calls()[1].appId);
}

TEST(ATAdManager, TheAppKeyIsNeverWrittenToTheLog) {
    AdsWorld w;
    auto manager = Started(w);
    // Both diagnostics and a failure follow the successful start before the search, so each of
    // these steps has had its chance to log the key.
    manager->InterstitialIsReady();
    manager->isReady();
    w.sdk->initListener()->OnInitFail("x");
    for (const auto& entry : w.log.entries()) {
        EXPECT_EQ(entry.text.find("hk_7f3c91e04b2d4a6e9c58d21f"), std::string::npos) << entry.text;
    }
}

TEST(ATAdManager, AnInterstitialThatIsNotReadyIsRequestedInsteadOfShown) {
    AdsWorld w;
    auto manager = Started(w);
    manager->showInterstitialAd();
    // A show begins with a readiness query. When the answer is no, the manager requests an advert
    // and shows nothing this time.
    EXPECT_EQ(w.sdk->ops(), (std::vector<std::string>{"HasInterstitialReady " + kInterstitial,
                                                      "LoadInterstitial " + kInterstitial}));

    w.sdk->SetInterstitialReady(kInterstitial, true);
    for (const std::string scenario : {"", "facets_scene_win_pass"}) {
        w.sdk->ClearCalls();
        manager->showInterstitialAd(scenario);
        const auto calls = w.sdk->calls();
        // The first call is the readiness query and the second the show, which carries the
        // caller's scenario as an extra.
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[1].op, "ShowInterstitial");
        EXPECT_EQ(calls[1].placementId, kInterstitial);
        EXPECT_EQ(calls[1].extras, (Services::AdExtras{{"Scenario", scenario}}));
    }
}

TEST(ATAdManager, ClosesRequestTheNextAdvertAtOnce) {
    AdsWorld w;
    auto manager = Started(w);
    int rewards = 0;
    // Gives the manager a reward callback, so that a close which paid by mistake would be counted.
    manager->showVideo([&](int) { ++rewards; });
    w.sdk->ClearCalls();

    w.sdk->interstitialListener()->OnInterstitialClosed(kInterstitial, SampleInfo());
    EXPECT_EQ(w.sdk->ops(), (std::vector<std::string>{"LoadInterstitial " + kInterstitial}));
    // The next video is requested whether or not this one was rewarded. The payout hangs on
    // OnRewardedVideoRewarded alone, so a rewarded close must not pay a second time.
    for (const bool rewarded : {true, false}) {
        w.sdk->ClearCalls();
        w.sdk->rewardedVideoListener()->OnRewardedVideoClosed(kVideo, rewarded, SampleInfo());
        EXPECT_EQ(w.sdk->ops(), (std::vector<std::string>{"LoadRewardedVideo " + kVideo}));
    }
    EXPECT_EQ(rewards, 0) << "a close is no reward";
}

TEST(ATAdManager, FailedLoadsAndPlaysAreOnlyLogged) {
    AdsWorld w;
    Started(w);
    w.sdk->bannerListener()->OnBannerLoadFailed(kBanner, "1", "x");
    w.sdk->interstitialListener()->OnInterstitialLoadFailed(kInterstitial, "2", "y");
    w.sdk->interstitialListener()->OnInterstitialVideoFailed(kInterstitial, "3", "z");
    w.sdk->rewardedVideoListener()->OnRewardedVideoLoadFailed(kVideo, "4", "u");
    w.sdk->rewardedVideoListener()->OnRewardedVideoPlayFailed(kVideo, "5", "v");
    // Unlike a close, a failure requests nothing, so an advert that keeps failing cannot set off
    // an endless run of requests from these events.
    EXPECT_TRUE(w.sdk->ops().empty());
    EXPECT_EQ(w.NewInfoLines().size(), 5u);
}

TEST(ATAdManager, EachListenerIsMadeAndRegisteredOncePerStart) {
    AdsWorld w;
    auto manager = Started(w);
    // The start has already registered the listeners, so these calls must go straight to the
    // loads. Two loadVideo calls make two requests; repeats are not merged.
    manager->loadBannerAd();
    manager->loadInterstitialAd();
    manager->loadVideo();
    manager->loadVideo();
    EXPECT_EQ(w.sdk->ops(), (std::vector<std::string>{
                                "LoadBanner " + kBanner, "LoadInterstitial " + kInterstitial,
                                "LoadRewardedVideo " + kVideo, "LoadRewardedVideo " + kVideo}));
    EXPECT_TRUE(w.NewInfoLines().empty()) << "the video listener's line comes once";
}

TEST(ATAdManager, TheRewardGoesUnchangedToTheCallbackOfTheLastShowVideo) {
    AdsWorld w;
    auto manager = Started(w);
    std::vector<int> first;
    std::vector<int> second;
    manager->showVideo([&](int n) { first.push_back(n); });
    manager->showVideo([&](int n) { second.push_back(n); });
    const auto shows = w.sdk->calls();
    // showVideo does not query readiness first, as showInterstitialAd does, so two calls leave
    // exactly two entries.
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[1].op, "ShowRewardedVideo");
    EXPECT_EQ(shows[1].placementId, kVideo);
    EXPECT_EQ(shows[1].extras, (Services::AdExtras{{"Scenario", ""}}));

    // Zero, a negative number and INT_MAX show that the manager neither filters nor clamps the
    // number.
    for (const int number : {37, 0, -5, INT_MAX}) {
        w.sdk->rewardedVideoListener()->OnRewardedVideoRewarded(kVideo, SampleInfo(number));
    }
    // The second showVideo replaces the first callback, which gets nothing even though its video
    // was shown too. The callback is not used up by a reward: all four numbers reach it.
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (std::vector<int>{37, 0, -5, INT_MAX}));
}

TEST(ATAdManager, ARewardBeforeAnyShowVideoReachesNobody) {
    AdsWorld w;
    Started(w);
    // No video has been shown, so no callback is set; the event must pass without throwing or
    // logging an error.
    w.sdk->rewardedVideoListener()->OnRewardedVideoRewarded(kVideo, SampleInfo(3));
    EXPECT_TRUE(w.log.errors().empty());
}

TEST(ATAdManager, ReadinessAndBannerOperationsGoToTheSettingsPlacements) {
    AdsWorld w;
    auto manager = Started(w);
    EXPECT_FALSE(manager->isVideoReady());
    // Readiness is asked of the SDK each time, so a change there shows in the manager's next
    // answer.
    w.sdk->SetRewardedVideoReady(kVideo, true);
    EXPECT_TRUE(manager->isVideoReady());
    w.sdk->ClearCalls();
    // The callers name no placement; the manager fills in the banner's own from the settings. The
    // show, recorded first, also carries the screen position.
    manager->showBannerAd();
    manager->hideBannerAd();
    manager->reshowBannerAd();
    manager->removeBannerAd();
    EXPECT_EQ(w.sdk->ops(),
              (std::vector<std::string>{"ShowBanner " + kBanner, "HideBanner " + kBanner,
                                        "ReshowBanner " + kBanner, "RemoveBanner " + kBanner}));
    EXPECT_EQ(w.sdk->calls()[0].position, Services::AdBannerPosition::Bottom);
}

TEST(ATAdManager, DiagnosticsLogReadinessAndStatus) {
    AdsWorld w;
    auto manager = Started(w);
    w.sdk->SetStatusText("{\"ready\":1}");
    // Only the video is made ready, so the False and the True below prove that each diagnostic
    // asks about its own kind of advert.
    w.sdk->SetRewardedVideoReady(kVideo, true);
    manager->InterstitialIsReady();
    manager->isReady();
    EXPECT_EQ(w.NewInfoLines(),
              (std::vector<std::string>{"Developer isReady interstitial....False",
                                        "Developer checkAdStatus interstitial....{\"ready\":1}",
                                        "Developer isReady video....True",
                                        "Developer checkAdStatus video....{\"ready\":1}"}));
}

TEST(ATAdManager, EveryListenerEventIsLoggedWordForWord) {
    AdsWorld w;
    auto manager = Started(w);
    // Sets a callback, so the reward event in the table runs its full path; the lines logged up to
    // here are then dropped.
    manager->showVideo([](int) {});
    w.NewInfoLines();
    const AdCallbackInfo info = SampleInfo(2);
    // The expected text uses ToJson itself, so the test fixes where the JSON stands in a line, not
    // how it is written.
    const std::string json = info.ToJson();
    const auto banner = w.sdk->bannerListener();
    const auto inter = w.sdk->interstitialListener();
    const auto video = w.sdk->rewardedVideoListener();
    const std::string& b = kBanner;
    const std::string& i = kInterstitial;
    const std::string& v = kVideo;

    // Each row pairs an event with the exact line it must log. Uneven spacing, dash counts and the
    // odd "onRewardVideoAdPlayClicked" are part of the comparison, so a changed log text has to be
    // changed here too.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { video->OnRewardedVideoLoaded(v); }, "Developer onRewardedVideoAdLoaded------"},
        {[&] { video->OnRewardedVideoLoadFailed(v, "204", "no fill"); },
         "Developer onRewardedVideoAdLoadFail------:code204--message:no fill"},
        {[&] { video->OnRewardedVideoPlayStarted(v, info); },
         "Developer onRewardedVideoAdPlayStart------->" + json},
        {[&] { video->OnRewardedVideoPlayEnded(v, info); },
         "Developer onRewardedVideoAdPlayEnd------->" + json},
        {[&] { video->OnRewardedVideoPlayFailed(v, "7", "gone"); },
         "Developer onRewardedVideoAdPlayFail------code:7---message:gone"},
        {[&] { video->OnRewardedVideoClosed(v, true, info); },
         "Developer onRewardedVideoAdPlayClosed------isReward:True->" + json},
        {[&] { video->OnRewardedVideoClosed(v, false, info); },
         "Developer onRewardedVideoAdPlayClosed------isReward:False->" + json},
        {[&] { video->OnRewardedVideoClicked(v, info); },
         "Developer onRewardVideoAdPlayClicked------->" + json},
        {[&] { video->OnRewardedVideoRewarded(v, info); }, "Developer onReward------->" + json},
        {[&] { banner->OnBannerLoaded(b); }, "Developer callback onAdLoad :" + b},
        {[&] { banner->OnBannerLoadFailed(b, "3", "m"); },
         "Developer callback onAdLoadFail : : " + b + "--code:3--msg:m"},
        {[&] { banner->OnBannerImpression(b, info); },
         "Developer callback onAdImpress :" + b + "->" + json},
        {[&] { banner->OnBannerClicked(b, info); },
         "Developer callback onAdClick :" + b + "->" + json},
        {[&] { banner->OnBannerAutoRefreshed(b, info); },
         "Developer callback onAdAutoRefresh :" + b + "->" + json},
        {[&] { banner->OnBannerAutoRefreshFailed(b, "4", "n"); },
         "Developer callback onAdAutoRefreshFail : " + b + "--code:4--msg:n"},
        {[&] { banner->OnBannerCloseTapped(b, info); },
         "Developer callback onAdCloseButtonTapped :" + b + "->" + json},
        {[&] { inter->OnInterstitialLoaded(i); }, "Developer callback onInterstitialAdLoad :" + i},
        {[&] { inter->OnInterstitialLoadFailed(i, "5", "o"); },
         "Developer callback onInterstitialAdLoadFail :" + i + "--code:5--msg:o"},
        {[&] { inter->OnInterstitialShown(i, info); },
         "Developer callback onInterstitialAdShow :" + i + "->" + json},
        {[&] { inter->OnInterstitialClosed(i, info); },
         "Developer callback onInterstitialAdClose :" + i + "->" + json},
        {[&] { inter->OnInterstitialClicked(i, info); },
         "Developer callback onInterstitialAdClick :" + i + "->" + json},
        {[&] { inter->OnInterstitialVideoStarted(i, info); },
         "Developer callback onInterstitialAdStartPlayingVideo :" + i + "->" + json},
        {[&] { inter->OnInterstitialVideoEnded(i, info); },
         "Developer callback onInterstitialAdEndPlayingVideo :" + i + "->" + json},
        {[&] { inter->OnInterstitialVideoFailed(i, "6", "p"); },
         "Developer callback onInterstitialAdFailedToPlayVideo :" + i + "--code:6--msg:p"},
    };
    for (const auto& [raise, line] : cases) {
        raise();
        // Comparing after each event ties one line to one event: an event that logs twice, or not
        // at all, fails on its own row.
        EXPECT_EQ(w.NewInfoLines(), std::vector<std::string>{line});
    }
    // Failure events log at Info as well, so the level cannot be used to pick them out.
    for (const auto& entry : w.log.entries()) {
        EXPECT_EQ(entry.level, Engine::LogLevel::Info) << entry.text;
    }
}

TEST(ATAdManager, WithoutAnSdkEveryOperationIsALoggedNoOp) {
    AdsWorld w;
    // Takes away the SDK that AdsWorld put in place, before the manager makes its first call.
    Services::AdMediation::Install(nullptr);
    auto manager = ATAdManager::GetInstance();
    manager->initSDK();
    manager->showInterstitialAd();
    EXPECT_FALSE(manager->isVideoReady());
    manager->showVideo([](int) {});
    // One error for each of the four calls: initSDK, showInterstitialAd, isVideoReady and
    // showVideo.
    EXPECT_EQ(w.log.errors().size(), 4u);
    EXPECT_EQ(w.log.errors().front(), "ATAdManager: no advertising SDK is installed");
}

}  // namespace
