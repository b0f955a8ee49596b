#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/FramePhase.h"
#include "services/HouseAdSdk.h"
#include "support/LogCapture.h"
#include "support/TestRuntime.h"
#include "support/services/RecordingAdPresenter.h"

namespace {

using Services::AdCallbackInfo;
using Services::HouseAdSdk;

// The frame phases as seen from the SDK thread: whether a frame is between its input phase and
// its render phase, and which frame's game code (a phase between the two) has run.
struct FrameWindow {
    std::atomic<bool> open{false};
    std::mutex mutex;
    std::condition_variable gameRan;
    std::uint64_t gameFrame = 0;

    // Before the SDK's handlers: the window opens before its tick.
    void OpenIn(Engine::Runtime& runtime) {
        runtime.AddPhaseHandler(Engine::FramePhase::Input, [this] { open = true; });
        runtime.AddPhaseHandler(Engine::FramePhase::Tweens, [this, &runtime] {
            std::lock_guard lock(mutex);
            gameFrame = runtime.frameCount();
            gameRan.notify_all();
        });
    }
    // After the SDK's handlers: the window closes after its settle.
    void CloseIn(Engine::Runtime& runtime) {
        runtime.AddPhaseHandler(Engine::FramePhase::Render, [this] { open = false; });
    }
    // Waits on the SDK thread until the game code of the current frame has run.
    void WaitForGame() {
        const std::uint64_t frame = Engine::Runtime::Current().frameCount();
        std::unique_lock lock(mutex);
        gameRan.wait(lock, [&] { return gameFrame >= frame; });
    }
};

// Each event with the frame it came in, whether it came on the main thread and whether the frame
// was running.
class Recorder : public Services::AdInitListener,
                 public Services::AdInterstitialListener,
                 public Services::AdRewardedVideoListener {
public:
    explicit Recorder(FrameWindow* window = nullptr) : window_(window) {}

    struct Event {
        std::string what;
        std::uint64_t frame = 0;
        bool onMainThread = false;
        bool inFrame = false;
    };
    std::vector<Event> events() {
        std::lock_guard lock(mutex_);
        return events_;
    }
    // The listeners wait for the frame's game code before they answer.
    void WaitForGameEachTime() { waitForGame_ = true; }

    void OnInitSuccess() override { Add("InitSuccess"); }
    void OnInitFail(const std::string& m) override { Add("InitFail " + m); }
    void OnInterstitialLoaded(const std::string& p) override { Add("InterLoaded " + p); }
    void OnInterstitialLoadFailed(const std::string& p, const std::string&,
                                  const std::string&) override {
        Add("InterLoadFailed " + p);
    }
    void OnInterstitialShown(const std::string& p, const AdCallbackInfo&) override {
        Add("InterShown " + p);
    }
    void OnInterstitialClosed(const std::string& p, const AdCallbackInfo&) override {
        Add("InterClosed " + p);
    }
    void OnInterstitialClicked(const std::string& p, const AdCallbackInfo&) override {
        Add("InterClicked " + p);
    }
    void OnInterstitialVideoStarted(const std::string&, const AdCallbackInfo&) override {}
    void OnInterstitialVideoEnded(const std::string&, const AdCallbackInfo&) override {}
    void OnInterstitialVideoFailed(const std::string& p, const std::string&,
                                   const std::string&) override {
        Add("InterFailed " + p);
    }
    void OnRewardedVideoLoaded(const std::string& p) override { Add("VideoLoaded " + p); }
    void OnRewardedVideoLoadFailed(const std::string& p, const std::string&,
                                   const std::string&) override {
        Add("VideoLoadFailed " + p);
    }
    void OnRewardedVideoPlayStarted(const std::string& p, const AdCallbackInfo&) override {
        Add("VideoStarted " + p);
    }
    void OnRewardedVideoPlayEnded(const std::string& p, const AdCallbackInfo&) override {
        Add("VideoEnded " + p);
    }
    void OnRewardedVideoPlayFailed(const std::string& p, const std::string&,
                                   const std::string&) override {
        Add("VideoFailed " + p);
    }
    void OnRewardedVideoClosed(const std::string& p, bool reward, const AdCallbackInfo&) override {
        Add("VideoClosed " + p + (reward ? " rewarded" : ""));
    }
    void OnRewardedVideoClicked(const std::string& p, const AdCallbackInfo&) override {
        Add("VideoClicked " + p);
    }
    void OnRewardedVideoRewarded(const std::string& p, const AdCallbackInfo&) override {
        Add("VideoRewarded " + p);
    }

private:
    void Add(std::string what) {
        if (waitForGame_ && window_) {
            window_->WaitForGame();
        }
        Event e{std::move(what), Engine::Runtime::Current().frameCount(),
                Engine::Runtime::Current().IsMainThread(), window_ && window_->open};
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(e));
    }

    FrameWindow* window_;
    std::atomic<bool> waitForGame_{false};
    std::mutex mutex_;
    std::vector<Event> events_;
};

// A session of start, loads, a rewarded video closed when its countdown ends, and an
// interstitial, with the frames of its events.
std::vector<Recorder::Event> Session(bool freeRunning) {
    Testing::LogCapture log;
    Testing::TestRuntime rt;
    FrameWindow window;
    HouseAdSdk::Options options;
    options.freeRunning = freeRunning;
    options.rewardedCountdown = 2.0;
    options.interstitialCountdown = 1.0;
    options.closeWhenCountdownEnds = true;
    const auto presenter = std::make_shared<Services::RecordingAdPresenter>();
    const auto sdk = std::make_shared<HouseAdSdk>(options, presenter);
    window.OpenIn(rt.runtime());
    sdk->TickEachFrame(rt.runtime());
    window.CloseIn(rt.runtime());
    const auto recorder = std::make_shared<Recorder>(&window);
    sdk->SetInterstitialListener(recorder);
    sdk->SetRewardedVideoListener(recorder);
    sdk->Start("app", "key", recorder);
    rt.Step(20);
    sdk->LoadRewardedVideo("v", {});
    sdk->LoadInterstitial("i", {});
    rt.Step(40);
    sdk->ShowRewardedVideo("v", {});
    rt.Step(200);
    sdk->ShowInterstitial("i", {});
    rt.Step(100);
    EXPECT_TRUE(log.errors().empty());
    return recorder->events();
}

TEST(HouseAdSdkFreeRunning, AnswersTheSameEventsInTheSameFramesOnlyWhileAFrameRuns) {
    const std::vector<Recorder::Event> lockstep = Session(false);
    const std::vector<Recorder::Event> free = Session(true);
    ASSERT_EQ(free.size(), lockstep.size());
    ASSERT_GE(free.size(), 8u);
    for (std::size_t i = 0; i < free.size(); ++i) {
        SCOPED_TRACE(free[i].what);
        EXPECT_EQ(free[i].what, lockstep[i].what);
        EXPECT_EQ(free[i].frame, lockstep[i].frame);
        EXPECT_FALSE(free[i].onMainThread);
        EXPECT_TRUE(free[i].inFrame) << "no answer between frames";
    }
}

// The proof that answers overlap the game: a listener that waits for the game code of its own
// frame would hold a lockstep SDK (and the frame) for ever; a free-running one answers.
TEST(HouseAdSdkFreeRunning, AListenerCanWaitForTheGameCodeOfItsOwnFrame) {
    Testing::TestRuntime rt;
    FrameWindow window;
    HouseAdSdk::Options options;
    options.freeRunning = true;
    const auto sdk = std::make_shared<HouseAdSdk>(options, nullptr);
    window.OpenIn(rt.runtime());
    sdk->TickEachFrame(rt.runtime());
    window.CloseIn(rt.runtime());
    const auto recorder = std::make_shared<Recorder>(&window);
    recorder->WaitForGameEachTime();
    sdk->SetRewardedVideoListener(recorder);
    sdk->Start("app", "key", recorder);
    rt.Step(20);
    sdk->LoadRewardedVideo("v", {});
    rt.Step(40);
    const std::vector<Recorder::Event> events = recorder->events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].what, "InitSuccess");
    EXPECT_EQ(events[1].what, "VideoLoaded v");
    EXPECT_TRUE(sdk->HasRewardedVideoReady("v"));
}

// Many frames of requests from the main thread while the SDK answers in between: every request
// is answered once (ThreadSanitizer watches the handover).
TEST(HouseAdSdkFreeRunning, RequestsFromTheGameAndAnswersInterleaveWithoutLoss) {
    Testing::TestRuntime rt;
    HouseAdSdk::Options options;
    options.freeRunning = true;
    options.loadDelay = 0.0;
    options.maxJitterMicroseconds = 50;
    const auto sdk = std::make_shared<HouseAdSdk>(options, nullptr);
    sdk->TickEachFrame(rt.runtime());
    const auto recorder = std::make_shared<Recorder>();
    sdk->SetInterstitialListener(recorder);
    sdk->Start("app", "key", recorder);
    rt.Step(20);
    int requested = 0;
    for (int frame = 0; frame < 300; ++frame) {
        if (!sdk->HasInterstitialReady("i")) {
            sdk->LoadInterstitial("i", {});
            ++requested;
        } else {
            sdk->ShowInterstitial("i", {});
        }
        rt.Step();
    }
    int loaded = 0;
    for (const Recorder::Event& e : recorder->events()) {
        loaded += e.what == "InterLoaded i";
        EXPECT_FALSE(e.onMainThread);
    }
    EXPECT_GE(loaded, 1);
    EXPECT_LE(loaded, requested);
}

}  // namespace
