#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "engine/core/Threading.h"
#include "engine/scene/fwd.h"
#include "services/AdOverlay.h"
#include "services/AdPresenter.h"
#include "services/AdSdk.h"

namespace Services {

// House adverts: the game's own adverts, served by the engine without a network. The SDK runs a
// thread of its own and answers every request there, through the listeners, after short delays of
// game time. Its clock is the engine's game time, handed over by the main thread once per frame
// (Tick): the SDK thread then answers everything that has fallen due while the main thread waits,
// so a headless run gives the same events at the same frames every time.
//
// Free running, as a real mediation SDK does, the SDK thread answers while the game runs its
// frame: each answer comes at a jittered moment between the frame's input phase and its render
// phase, overlapping whatever game code runs then, and the frame waits at its render phase
// until every answer due has come. So the same requests are answered in the same frames as
// above, only at no fixed point inside them, and no listener ever runs between frames (when
// objects are torn down). The ThreadSanitizer build runs free by default.
//
// An interstitial or a rewarded video is a full-screen card with a countdown; the close button
// shows when the countdown runs out, and a rewarded video grants its reward at that moment. The
// banner is a strip at the edge of the screen. What is on screen goes to the AdPresenter.
class HouseAdSdk final : public AdSdk, public std::enable_shared_from_this<HouseAdSdk> {
public:
    // Ready serves every request; NoFill fails every load (code "no_fill"); FailInit fails the
    // start.
    enum class Mode { Ready, NoFill, FailInit };

    struct Options {
        Mode mode = Mode::Ready;
        // Seconds of game time from a request to its answer.
        double startDelay = 0.3;
        double loadDelay = 0.5;
        // Seconds before a card's close button shows.
        double interstitialCountdown = 5.0;
        double rewardedCountdown = 15.0;
        double bannerRefreshInterval = 30.0;
        std::string rewardName = "reward";
        int rewardNumber = 1;
        // Close a card as soon as its countdown runs out, for runs where nobody can tap.
        bool closeWhenCountdownEnds = false;
        // No SDK thread: each tick answers what fell due on the calling (main) thread, in the
        // same order and at the same ticks as the thread would. The default where the build
        // has no threads.
        bool threadless = !Engine::kThreadsAvailable;
        // Answers at jittered moments while the frame runs (see above), each after a pause of
        // up to maxJitterMicroseconds drawn from a sequence that starts at jitterSeed.
        bool freeRunning = kFreeRunningBuild;
        int maxJitterMicroseconds = 300;
        std::uint32_t jitterSeed = 1;
    };

#ifdef FACETS_HOUSE_ADS_FREE_RUNNING
    static constexpr bool kFreeRunningBuild = true;
#else
    static constexpr bool kFreeRunningBuild = false;
#endif

    // "ready", "nofill" or "fail-init"; none for anything else.
    static std::optional<Mode> ParseMode(std::string_view text);

    HouseAdSdk(Options options, std::shared_ptr<AdPresenter> presenter);
    ~HouseAdSdk() override;
    HouseAdSdk(const HouseAdSdk&) = delete;
    HouseAdSdk& operator=(const HouseAdSdk&) = delete;

    // Main thread, once per frame: hands the SDK thread the game time, waits until it has
    // answered everything due by then, and presents what is on screen. Free running, it waits
    // only for the answers of the tick before and leaves the rest to Settle.
    void Tick(double gameTime);
    // Free running: waits until everything due by the last tick has been answered, and
    // presents what is on screen (nothing to do otherwise).
    void Settle();
    // Ticks in the input phase of every frame of the runtime, and settles in its render phase,
    // for as long as this SDK lives.
    void TickEachFrame(Engine::Runtime& runtime);

    // What the player did with the adverts on screen (the presenter's touch handling calls
    // these); answered at the next tick. A close before the close button shows is ignored.
    void TapClose();
    void TapCard();
    void TapBanner();
    void TapBannerClose();

    // What is on screen now.
    AdOverlay overlay() const;

    void SetLogDebug(bool enabled) override;
    // The house network needs no app key; it is neither kept nor logged.
    void Start(const std::optional<std::string>& appId, const std::optional<std::string>& appKey,
               std::shared_ptr<AdInitListener> listener) override;

    void SetBannerListener(std::shared_ptr<AdBannerListener> listener) override;
    void LoadBanner(const std::string& placementId, const AdBannerExtras& extras) override;
    void ShowBanner(const std::string& placementId, AdBannerPosition position) override;
    void ReshowBanner(const std::string& placementId) override;
    void HideBanner(const std::string& placementId) override;
    void RemoveBanner(const std::string& placementId) override;

    void SetInterstitialListener(std::shared_ptr<AdInterstitialListener> listener) override;
    void LoadInterstitial(const std::string& placementId, const AdExtras& extras) override;
    bool HasInterstitialReady(const std::string& placementId) override;
    std::string CheckInterstitialStatus(const std::string& placementId) override;
    void ShowInterstitial(const std::string& placementId, const AdExtras& extras) override;

    void SetRewardedVideoListener(std::shared_ptr<AdRewardedVideoListener> listener) override;
    void LoadRewardedVideo(const std::string& placementId, const AdExtras& extras) override;
    bool HasRewardedVideoReady(const std::string& placementId) override;
    std::string CheckRewardedVideoStatus(const std::string& placementId) override;
    void ShowRewardedVideo(const std::string& placementId, const AdExtras& extras) override;

private:
    enum class Format { Banner, Interstitial, RewardedVideo };
    enum class StartState { NotStarted, Starting, Started, Failed };
    struct Slot {
        bool loading = false;
        bool ready = false;
        AdBannerExtras banner;
    };
    struct ShownCard {
        AdCard card;
        Format format = Format::Interstitial;
        std::string scenario;
        double endsAt = 0.0;
    };
    struct BannerState {
        std::string placementId;
        AdBannerPosition position = AdBannerPosition::Bottom;
        bool visible = false;
        std::uint64_t generation = 0;  // a refresh of an older showing does nothing
        std::string showId;
    };
    using SlotKey = std::pair<Format, std::string>;

    static const char* NameOf(Format format);
    void Run();
    // Runs every step due by now_ that this tick answers; the lock is let go while a step runs.
    void AnswerDueLocked(std::unique_lock<std::mutex>& lock, std::uint64_t tickLimit);
    void ScheduleLocked(double delay, std::function<void()> step);
    // The next step the current tick answers, if one is due; the lock is held.
    std::optional<std::function<void()>> TakeDueStepLocked(std::uint64_t tickLimit);
    // A free-running pause before an answer.
    void Jitter();
    void Debug(const std::string& line);
    static void Notify(const std::function<void()>& call);

    void Load(Format format, const std::string& placementId, const AdBannerExtras& banner);
    bool HasReady(Format format, const std::string& placementId);
    std::string Status(Format format, const std::string& placementId);
    void Show(Format format, const std::string& placementId, const AdExtras& extras);

    // Steps that run on the SDK thread.
    void FinishStart();
    void FinishLoad(Format format, const std::string& placementId);
    void BeginShow(Format format, const std::string& placementId, const std::string& scenario);
    void EndCountdown(const std::string& showId);
    void CloseCard(const std::string& showId);
    void ClickCard(const std::string& showId);
    void PlaceBanner(const std::string& placementId, std::optional<AdBannerPosition> position);
    void TakeBannerDown(const std::string& placementId, bool remove);
    void RefreshBanner(std::uint64_t generation);
    void ClickBanner(bool closeButton);

    // Puts the wanted banner on screen if it is loaded; the info of the impression, if any.
    std::optional<AdCallbackInfo> RevealBannerLocked();
    AdCallbackInfo InfoLocked(Format format, const std::string& placementId,
                              const std::string& scenario, const std::string& showId) const;
    std::string NextShowIdLocked();
    AdOverlay OverlayLocked() const;

    const Options options_;
    const std::shared_ptr<AdPresenter> presenter_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;      // the SDK thread waits for a tick or the end
    std::condition_variable answered_;  // the main thread waits for the tick's answer
    struct Step {
        std::function<void()> run;
        bool fromSdkThread = false;
    };
    using StepMap = std::map<std::pair<double, std::uint64_t>, Step>;
    StepMap steps_;  // by due time
    // The first step the current tick answers that is due by now_, or the end; the lock is held.
    StepMap::iterator DueStepLocked(std::uint64_t tickLimit);
    std::uint64_t nextStep_ = 0;
    // Free running: steps the main thread schedules after a tick wait for the next tick, as they
    // would if that tick had been answered at once.
    std::uint64_t tickStepLimit_ = 0;
    std::thread::id sdkThread_;
    // While a tick's steps run (on the SDK thread, or threadless on the main thread).
    bool answering_ = false;
    std::uint32_t jitter_ = options_.jitterSeed | 1u;
    double now_ = 0.0;
    double tickTime_ = 0.0;
    std::uint64_t ticksAsked_ = 0;
    std::uint64_t ticksAnswered_ = 0;
    bool stop_ = false;
    bool debug_ = false;

    StartState start_ = StartState::NotStarted;
    std::optional<std::string> appId_;
    std::shared_ptr<AdInitListener> initListener_;
    std::shared_ptr<AdBannerListener> bannerListener_;
    std::shared_ptr<AdInterstitialListener> interstitialListener_;
    std::shared_ptr<AdRewardedVideoListener> rewardedListener_;
    std::map<SlotKey, Slot> slots_;
    std::optional<ShownCard> shown_;
    std::optional<BannerState> banner_;
    bool bannerWanted_ = false;
    std::uint64_t shows_ = 0;

    std::thread thread_;  // last, so it starts once everything above is made; none threadless
};

}  // namespace Services
