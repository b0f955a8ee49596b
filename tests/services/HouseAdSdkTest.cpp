/*
 * Drives HouseAdSdk through a headless runtime and compares the listener events, status texts and
 * presenter state it produces with exact expectations. Requests go in from the main thread,
 * stepped frames move game time on, and a shared Recorder turns callbacks into lines of text for
 * the test to take out. HouseRun wires runtime, presenter, recorder and SDK together, so a test
 * that needs them starts with fresh ones. Nothing waits between a step and the reading of its
 * events, so the tests rely on the SDK having answered by the time the step returns. Mode names
 * and the JSON form of AdCallbackInfo are checked without a runtime.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <stdexcept>

#include "services/AdCallbackInfo.h"
#include "services/HouseAdSdk.h"
#include "support/LogCapture.h"
#include "support/TestRuntime.h"
#include "support/services/RecordingAdPresenter.h"

namespace {

using Services::AdCallbackInfo;
using Services::HouseAdSdk;

// Every listener event as one text, "Event placement detail", and whether any came on the main
// thread.
class Recorder : public Services::AdInitListener,
                 public Services::AdBannerListener,
                 public Services::AdInterstitialListener,
                 public Services::AdRewardedVideoListener {
public:
    // Swaps the list for an empty one under the lock, so no event is returned twice and a test
    // sees just what came since its last take, in callback order.
    std::vector<std::string> Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(events_, {});
    }
    // Sticky: once a callback has come on the main thread this stays true for the recorder's life,
    // and Take does not reset it.
    bool anyOnMainThread() const { return onMain_; }
    // Gives a copy of the info from the latest event of any kind. An event that brings none, such
    // as a load, resets it to a default one, so read it before stepping on to further events.
    AdCallbackInfo lastInfo() {
        std::lock_guard lock(mutex_);
        return last_;
    }

    void OnInitSuccess() override { Add("InitSuccess"); }
    void OnInitFail(const std::string& m) override { Add("InitFail " + m); }
    void OnBannerLoaded(const std::string& p) override { Add("BannerLoaded " + p); }
    void OnBannerLoadFailed(const std::string& p, const std::string& c,
                            const std::string&) override {
        // The code goes into the text but the last argument is left out, so expectations pin down
        // codes such as no_fill and nothing beyond them. The other failure callbacks that receive
        // a code do the same.
        Add("BannerLoadFailed " + p + " " + c);
    }
    void OnBannerImpression(const std::string& p, const AdCallbackInfo& i) override {
        Add("BannerImpression " + p, i);
    }
    void OnBannerClicked(const std::string& p, const AdCallbackInfo& i) override {
        Add("BannerClicked " + p, i);
    }
    void OnBannerAutoRefreshed(const std::string& p, const AdCallbackInfo& i) override {
        Add("BannerRefreshed " + p, i);
    }
    void OnBannerAutoRefreshFailed(const std::string& p, const std::string& c,
                                   const std::string&) override {
        Add("BannerRefreshFailed " + p + " " + c);
    }
    void OnBannerCloseTapped(const std::string& p, const AdCallbackInfo& i) override {
        Add("BannerCloseTapped " + p, i);
    }
    void OnInterstitialLoaded(const std::string& p) override { Add("InterLoaded " + p); }
    void OnInterstitialLoadFailed(const std::string& p, const std::string& c,
                                  const std::string&) override {
        Add("InterLoadFailed " + p + " " + c);
    }
    void OnInterstitialShown(const std::string& p, const AdCallbackInfo& i) override {
        Add("InterShown " + p, i);
    }
    void OnInterstitialClosed(const std::string& p, const AdCallbackInfo& i) override {
        Add("InterClosed " + p, i);
    }
    void OnInterstitialClicked(const std::string& p, const AdCallbackInfo& i) override {
        Add("InterClicked " + p, i);
    }
    void OnInterstitialVideoStarted(const std::string& p, const AdCallbackInfo& i) override {
        Add("InterVideoStarted " + p, i);
    }
    void OnInterstitialVideoEnded(const std::string& p, const AdCallbackInfo& i) override {
        Add("InterVideoEnded " + p, i);
    }
    void OnInterstitialVideoFailed(const std::string& p, const std::string& c,
                                   const std::string&) override {
        Add("InterFailed " + p + " " + c);
    }
    void OnRewardedVideoLoaded(const std::string& p) override { Add("VideoLoaded " + p); }
    void OnRewardedVideoLoadFailed(const std::string& p, const std::string& c,
                                   const std::string&) override {
        Add("VideoLoadFailed " + p + " " + c);
    }
    void OnRewardedVideoPlayStarted(const std::string& p, const AdCallbackInfo& i) override {
        Add("VideoStarted " + p, i);
    }
    void OnRewardedVideoPlayEnded(const std::string& p, const AdCallbackInfo& i) override {
        Add("VideoEnded " + p, i);
    }
    void OnRewardedVideoPlayFailed(const std::string& p, const std::string& c,
                                   const std::string&) override {
        Add("VideoFailed " + p + " " + c);
    }
    void OnRewardedVideoClosed(const std::string& p, bool reward,
                               const AdCallbackInfo& i) override {
        // The parentheses are needed because + binds tighter than ?:. Both outcomes are spelled
        // out, so a close with the wrong reward flag fails the comparison instead of looking like
        // a shorter text.
        Add("VideoClosed " + p + (reward ? " rewarded" : " unrewarded"), i);
    }
    void OnRewardedVideoClicked(const std::string& p, const AdCallbackInfo& i) override {
        Add("VideoClicked " + p, i);
    }
    void OnRewardedVideoRewarded(const std::string& p, const AdCallbackInfo& i) override {
        Add("VideoRewarded " + p, i);
    }

private:
    // Runs on whichever thread the SDK calls the listener from, so the thread has to be checked
    // here, during the callback itself. The default info serves the callbacks that bring none.
    void Add(std::string event, const AdCallbackInfo& info = {}) {
        if (Engine::Runtime::Current().IsMainThread()) {
            onMain_ = true;
        }
        // Take and lastInfo are called from the test's thread while callbacks may come on the
        // SDK's, so the text and its info are stored together under the lock.
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
        last_ = info;
    }

    // Guards events_ and last_. onMain_ is outside it and is atomic instead, because
    // anyOnMainThread reads it without locking.
    std::mutex mutex_;
    std::vector<std::string> events_;
    AdCallbackInfo last_;
    std::atomic<bool> onMain_{false};
};

// A headless run with house adverts ticked every frame and a recorder on every listener.
struct HouseRun {
    // Ticking and the three format listeners are in place before any test calls Start. The init
    // listener is not set here, since Start takes it, which lets a test pass a different one.
    explicit HouseRun(HouseAdSdk::Options options = {}) {
        sdk = std::make_shared<HouseAdSdk>(std::move(options), presenter);
        sdk->TickEachFrame(rt.runtime());
        sdk->SetBannerListener(recorder);
        sdk->SetInterstitialListener(recorder);
        sdk->SetRewardedVideoListener(recorder);
    }
    // Started, with a video, an interstitial and a banner loaded.
    void StartAndLoadAll() {
        // At 60 frames a second the waits are 18 frames for the start and 30 for the loads, which
        // cover the default delays. Loading waits for the start because a load on an SDK that
        // failed to start is answered with not_started.
        sdk->Start("app", "key", recorder);
        rt.StepSeconds(0.3);
        sdk->LoadRewardedVideo("v", {});
        sdk->LoadInterstitial("i", {});
        sdk->LoadBanner("b", {960, 100, true, 960, Services::AdAdaptiveOrientation::Portrait});
        rt.StepSeconds(0.5);
        // Drops the start and load events, so the caller's first Take holds only what its own
        // requests caused.
        recorder->Take();
    }

    // Members are destroyed in reverse order, so the run lets go of the SDK first and of the
    // runtime and log capture last; keep sdk below the things it is given. The presenter and
    // recorder are created before the constructor body, which uses both.
    Testing::LogCapture log;
    Testing::TestRuntime rt;
    std::shared_ptr<Services::RecordingAdPresenter> presenter =
        std::make_shared<Services::RecordingAdPresenter>();
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<HouseAdSdk> sdk;
};

using Events = std::vector<std::string>;

// Pins both delays to the exact frame, with frames of 1/60 second: 1.0 s is 60 frames, so 59 steps
// bring nothing and the next one brings InitSuccess. Likewise 0.25 s is 15 frames, so the video is
// not ready after 14 and is after one more.
TEST(HouseAdSdk, AnswersOnItsOwnThreadAfterTheConfiguredDelaysOfGameTime) {
    HouseAdSdk::Options options;
    options.startDelay = 1.0;
    options.loadDelay = 0.25;
    HouseRun run(options);
    // The second argument may be absent and the start still succeeds; a missing app id, by
    // contrast, fails it, as the next test shows.
    run.sdk->Start("app", std::nullopt, run.recorder);
    run.rt.Step(59);
    EXPECT_TRUE(run.recorder->Take().empty());
    run.rt.Step();
    EXPECT_EQ(run.recorder->Take(), Events{"InitSuccess"});
    run.sdk->LoadRewardedVideo("v", {});
    run.rt.Step(14);
    EXPECT_FALSE(run.sdk->HasRewardedVideoReady("v"));
    run.rt.Step();
    EXPECT_EQ(run.recorder->Take(), Events{"VideoLoaded v"});
    EXPECT_TRUE(run.sdk->HasRewardedVideoReady("v"));
    EXPECT_FALSE(run.recorder->anyOnMainThread());
}

// Each case gets a fresh run and lists the init answer first, then the load answer. A load after a
// failed start is still answered, with not_started, rather than left hanging.
TEST(HouseAdSdk, StartAndLoadFailuresCarryACode) {
    struct Case {
        HouseAdSdk::Mode mode;
        std::optional<std::string> appId;
        std::string placement;
        Events events;
    };
    const std::vector<Case> cases = {
        {HouseAdSdk::Mode::Ready,
         std::nullopt,
         "v",
         {"InitFail no app id was given", "VideoLoadFailed v not_started"}},
        {HouseAdSdk::Mode::FailInit,
         "app",
         "v",
         {"InitFail the house advert network cannot be reached", "VideoLoadFailed v not_started"}},
        {HouseAdSdk::Mode::NoFill, "app", "v", {"InitSuccess", "VideoLoadFailed v no_fill"}},
        {HouseAdSdk::Mode::Ready, "app", "", {"InitSuccess", "VideoLoadFailed  bad_placement"}},
    };
    for (const Case& c : cases) {
        HouseAdSdk::Options options;
        options.mode = c.mode;
        HouseRun run(options);
        run.sdk->Start(c.appId, "key", run.recorder);
        run.rt.StepSeconds(0.3);
        run.sdk->LoadRewardedVideo(c.placement, {});
        run.rt.StepSeconds(0.5);
        // The first expected event is printed on failure to help tell which case broke.
        EXPECT_EQ(run.recorder->Take(), c.events) << c.events.front();
        EXPECT_FALSE(run.sdk->HasRewardedVideoReady(c.placement));
    }
}

TEST(HouseAdSdk, StatusTextTellsLoadingReadyAndShowing) {
    HouseRun run;
    run.sdk->Start("app", "key", run.recorder);
    run.rt.StepSeconds(0.3);
    EXPECT_EQ(run.sdk->CheckRewardedVideoStatus("v"),
              R"({"placement_id":"v","loading":false,"ready":false,"showing":false})");
    run.sdk->LoadRewardedVideo("v", {});
    // No frame is stepped between the load and this check: the request itself has to mark the
    // placement as loading, before any answer comes.
    EXPECT_EQ(run.sdk->CheckRewardedVideoStatus("v"),
              R"({"placement_id":"v","loading":true,"ready":false,"showing":false})");
    run.rt.StepSeconds(0.5);
    EXPECT_EQ(run.sdk->CheckRewardedVideoStatus("v"),
              R"({"placement_id":"v","loading":false,"ready":true,"showing":false})");
    run.sdk->ShowRewardedVideo("v", {});
    run.rt.Step();
    // Showing uses the loaded video up, so ready turns false in the same frame as showing turns
    // true.
    EXPECT_EQ(run.sdk->CheckRewardedVideoStatus("v"),
              R"({"placement_id":"v","loading":false,"ready":false,"showing":true})");
    // The interstitial status of the same placement id stays all false while the rewarded video
    // shows, so the two formats must keep separate state.
    EXPECT_EQ(run.sdk->CheckInterstitialStatus("v"),
              R"({"placement_id":"v","loading":false,"ready":false,"showing":false})");
}

TEST(HouseAdSdk, ACardShowsOneAtATimeAndOnlyWhenReady) {
    HouseRun run;
    run.StartAndLoadAll();
    run.sdk->ShowRewardedVideo("other", {});
    run.rt.Step();
    EXPECT_EQ(run.recorder->Take(), Events{"VideoFailed other not_ready"});

    // The Scenario entry of the show parameters is expected back as scenarioId in the callback
    // info.
    run.sdk->ShowInterstitial("i", {{"Scenario", "win"}});
    run.rt.Step();
    EXPECT_EQ(run.recorder->Take(), Events{"InterShown i"});
    const AdCallbackInfo info = run.recorder->lastInfo();
    EXPECT_EQ(info.scenarioId, "win");
    EXPECT_EQ(info.adFormat, "interstitial");
    EXPECT_EQ(info.networkName, "house");
    EXPECT_EQ(info.rewardNumber, 0);

    // The video is loaded, so this refusal comes from the interstitial still being on screen. It
    // must not consume the video or replace the card the presenter holds.
    run.sdk->ShowRewardedVideo("v", {});
    run.rt.Step();
    EXPECT_EQ(run.recorder->Take(), Events{"VideoFailed v already_showing"});
    EXPECT_TRUE(run.sdk->HasRewardedVideoReady("v")) << "a refused show keeps the video";
    EXPECT_FALSE(run.sdk->HasInterstitialReady("i")) << "the shown one is used up";
    EXPECT_EQ(run.presenter->last().card->kind, Services::AdCardKind::Interstitial);
}

TEST(HouseAdSdk, ARewardedVideoPaysWhenItsCountdownEndsAndCanCloseItself) {
    HouseAdSdk::Options options;
    options.rewardedCountdown = 2.0;
    options.rewardName = "coins";
    options.rewardNumber = 25;
    options.closeWhenCountdownEnds = true;
    HouseRun run(options);
    run.StartAndLoadAll();
    run.sdk->ShowRewardedVideo("v", {});
    run.rt.Step();
    run.sdk->TapCard();
    run.rt.Step();
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    EXPECT_EQ(run.recorder->Take(), (Events{"VideoStarted v", "VideoClicked v"}));
    // The frame that opens the card does not count down. After 1 + 1 + 118 = 120 steps, 119 have
    // counted, leaving 2.0 - 119/60 = 1/60 s; the next step reaches zero and brings the end, the
    // reward and the close together, in that order.
    run.rt.Step(118);
    EXPECT_TRUE(run.recorder->Take().empty());
    EXPECT_NEAR(run.presenter->last().card->secondsLeft, 1.0 / 60.0, 1e-6);
    run.rt.Step();
    EXPECT_EQ(run.recorder->Take(),
              (Events{"VideoEnded v", "VideoRewarded v", "VideoClosed v rewarded"}));
    // The latest event is the close, so this shows that the reward's name and number are still
    // carried there, not just in the reward callback.
    const AdCallbackInfo info = run.recorder->lastInfo();
    EXPECT_EQ(info.rewardName, "coins");
    EXPECT_EQ(info.rewardNumber, 25);
    EXPECT_FALSE(run.presenter->IsCovering());
}

TEST(HouseAdSdk, BannerShowsWhenLoadedRemembersItsPlaceAndAnswersTaps) {
    HouseRun run;
    run.sdk->Start("app", "key", run.recorder);
    run.rt.StepSeconds(0.3);
    run.recorder->Take();
    // Showing before loading is allowed: the request and its position are kept, and the banner
    // appears once the load is answered, with the loaded event ahead of the impression.
    run.sdk->ShowBanner("b", Services::AdBannerPosition::Top);
    run.sdk->LoadBanner("b", {320, 50, false, 0, Services::AdAdaptiveOrientation::Current});
    run.rt.Step();
    EXPECT_FALSE(run.presenter->last().banner) << "not loaded yet";
    run.rt.StepSeconds(0.5);
    EXPECT_EQ(run.recorder->Take(), (Events{"BannerLoaded b", "BannerImpression b"}));
    ASSERT_TRUE(run.presenter->last().banner);
    EXPECT_EQ(run.presenter->last().banner->position, Services::AdBannerPosition::Top);
    EXPECT_EQ(run.presenter->last().banner->width, 320);

    run.sdk->TapBanner();
    run.rt.Step();
    // Hide and reshow fall in the same frame and still count as one new impression. ReshowBanner
    // is given no position, so Top has to come from the earlier ShowBanner.
    run.sdk->HideBanner("b");
    run.sdk->ReshowBanner("b");
    run.rt.Step();
    EXPECT_EQ(run.recorder->Take(), (Events{"BannerClicked b", "BannerImpression b"}));
    EXPECT_EQ(run.presenter->last().banner->position, Services::AdBannerPosition::Top);

    run.sdk->TapBannerClose();
    run.rt.Step();
    EXPECT_EQ(run.recorder->Take(), Events{"BannerCloseTapped b"});
    EXPECT_FALSE(run.presenter->last().banner);

    run.sdk->RemoveBanner("b");
    // Removal discards the loaded banner, so this show has nothing to display even after a full
    // second, twice the wait that a load gets. The load that follows makes the banner appear
    // without a second show request.
    run.sdk->ShowBanner("b", Services::AdBannerPosition::Bottom);
    run.rt.StepSeconds(1.0);
    EXPECT_FALSE(run.presenter->last().banner) << "a removed banner must be loaded again";
    run.sdk->LoadBanner("b", {320, 50, false, 0, Services::AdAdaptiveOrientation::Current});
    run.rt.StepSeconds(0.5);
    EXPECT_TRUE(run.presenter->last().banner);
}

TEST(HouseAdSdk, AFailingListenerIsLoggedAndTheSdkGoesOn) {
    struct Throwing : Services::AdInitListener {
        void OnInitSuccess() override { throw std::runtime_error("boom"); }
        void OnInitFail(const std::string&) override {}
    };
    HouseRun run;
    // The throwing listener takes the recorder's place for init only, so InitSuccess never reaches
    // the recorder and the later Take holds just the interstitial.
    run.sdk->Start("app", "key", std::make_shared<Throwing>());
    run.rt.StepSeconds(0.3);
    EXPECT_EQ(run.log.errors(), std::vector<std::string>{"HouseAds: a listener failed: boom"});
    // This load succeeding shows that the SDK counts as started although the listener threw while
    // being told so.
    run.sdk->LoadInterstitial("i", {});
    run.rt.StepSeconds(0.5);
    EXPECT_EQ(run.recorder->Take(), Events{"InterLoaded i"});
}

TEST(HouseAdSdk, DebugLinesNeverCarryTheAppKey) {
    HouseRun run;
    // Switched on before Start, because the start is the call that receives the key.
    run.sdk->SetLogDebug(true);
    run.sdk->Start("app", "secret-key-123", run.recorder);
    run.rt.StepSeconds(1.0);
    // Without this check an empty log would let the loop below pass without testing anything.
    ASSERT_FALSE(run.log.entries().empty());
    for (const auto& entry : run.log.entries()) {
        EXPECT_EQ(entry.text.find("secret-key-123"), std::string::npos) << entry.text;
    }
}

TEST(HouseAdSdk, ModesByName) {
    EXPECT_EQ(HouseAdSdk::ParseMode("ready"), HouseAdSdk::Mode::Ready);
    EXPECT_EQ(HouseAdSdk::ParseMode("nofill"), HouseAdSdk::Mode::NoFill);
    EXPECT_EQ(HouseAdSdk::ParseMode("fail-init"), HouseAdSdk::Mode::FailInit);
    // Names are matched case-sensitively, and an unknown one gives an empty result instead of
    // falling back to a default mode.
    EXPECT_FALSE(HouseAdSdk::ParseMode("Ready"));
}

// Without a thread (a browser build) every answer comes on the main thread, in the same order
// and at the same frames as from the SDK's thread.
TEST(HouseAdSdk, ThreadlessAnswersAsTheThreadDoesOnTheMainThread) {
    // Plays one fixed script in either mode and returns its events, each prefixed with its frame
    // number, so that comparing two timelines checks timing as well as order.
    const auto play = [](bool threadless, bool& onMain) {
        HouseAdSdk::Options options;
        options.threadless = threadless;
        options.interstitialCountdown = 1.0;
        options.rewardedCountdown = 2.0;
        options.closeWhenCountdownEnds = true;
        HouseRun run(options);
        std::vector<std::string> timeline;
        // Steps one frame at a time and empties the recorder after each, since a single longer
        // step would stamp its events with the last frame's number.
        const auto step = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                run.rt.Step();
                for (const std::string& event : run.recorder->Take()) {
                    timeline.push_back(std::to_string(run.rt.runtime().frameCount()) + " " + event);
                }
            }
        };
        run.sdk->Start("app", "key", run.recorder);
        // Both loads are requested before any frame has passed, so the start is still unanswered;
        // the two modes have to treat such early requests alike.
        run.sdk->LoadRewardedVideo("v", {});
        run.sdk->LoadInterstitial("i", {});
        step(20);
        run.sdk->LoadBanner("b", {320, 50, false, 0, Services::AdAdaptiveOrientation::Current});
        run.sdk->ShowBanner("b", Services::AdBannerPosition::Bottom);
        run.sdk->ShowInterstitial("i", {});
        step(40);
        run.sdk->TapCard();
        // With the 40 frames before it, this outlasts the 60-frame interstitial countdown, and the
        // 150 frames at the end outlast the 120-frame rewarded one, so a card that opened has time
        // to close itself.
        step(80);
        run.sdk->ShowRewardedVideo("v", {});
        run.sdk->TapBanner();
        step(150);
        onMain = run.recorder->anyOnMainThread();
        return timeline;
    };
    // Both flags begin as the opposite of what is expected below, so the checks pass only if play
    // has really written them.
    bool threadOnMain = true;
    bool threadlessOnMain = false;
    const std::vector<std::string> threaded = play(false, threadOnMain);
    const std::vector<std::string> threadless = play(true, threadlessOnMain);
    // Two empty timelines would also be equal, so a minimum length is required first.
    EXPECT_GE(threaded.size(), 10u);
    EXPECT_EQ(threadless, threaded);
    EXPECT_FALSE(threadOnMain);
    EXPECT_TRUE(threadlessOnMain);
}

TEST(AdCallbackInfo, RendersAsOneJsonObject) {
    // The values are filled in by position, so reordering the struct's fields would put them under
    // the wrong names here.
    AdCallbackInfo info{"p1", "rewarded_video", "house", "house_rewarded_video",
                        "",   "house-3",        "coins", 5};
    // Pins the key order as well as the values, and expects the reward number as a bare number
    // while the other values are quoted.
    EXPECT_EQ(info.ToJson(),
              R"({"placement_id":"p1","ad_format":"rewarded_video","network_name":"house",)"
              R"("adsource_id":"house_rewarded_video","scenario_id":"","show_id":"house-3",)"
              R"("reward_name":"coins","reward_number":5})");
}

}  // namespace
