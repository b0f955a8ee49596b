/*
 * Plays an advertising SDK on game time. Requests become steps sorted by due time, and Tick has
 * the due ones run, on the SDK's own thread or, threadless, on the caller's. One mutex guards the
 * shared state: methods ending in Locked expect it held, while listeners and the presenter are
 * called with it released so that they may call back in. Steps tied to a card carry its show id
 * and do nothing once that card is gone. In free-running mode with a thread, Tick does not wait
 * for the answers and Settle collects them later in the frame.
 */
#include "services/HouseAdSdk.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

namespace Services {
namespace {

// Game time adds up 1/60 s a frame; a step due at 0.3 s falls due in frame 18, not 19.
constexpr double kDueSlack = 1e-9;
constexpr const char* kNetworkName = "house";

}  // namespace

const char* HouseAdSdk::NameOf(Format format) {
    switch (format) {
        case Format::Banner:
            return "banner";
        case Format::Interstitial:
            return "interstitial";
        case Format::RewardedVideo:
            break;
    }
    // Kept outside the switch so that every path returns; with no default label, compilers can
    // warn about a Format that is not handled.
    return "rewarded_video";
}

// The match is exact and case-sensitive: "Ready" gives no mode, and the caller decides what that
// means.
std::optional<HouseAdSdk::Mode> HouseAdSdk::ParseMode(std::string_view text) {
    if (text == "ready") {
        return Mode::Ready;
    }
    if (text == "nofill") {
        return Mode::NoFill;
    }
    if (text == "fail-init") {
        return Mode::FailInit;
    }
    return std::nullopt;
}

HouseAdSdk::HouseAdSdk(Options options, std::shared_ptr<AdPresenter> presenter)
    : options_(std::move(options)), presenter_(std::move(presenter)) {
    // The thread starts in the constructor's body, when all members exist, because Run uses the
    // mutex at once. Threadless, Tick does the thread's work itself.
    if (!options_.threadless) {
        thread_ = std::thread([this] { Run(); });
    }
}

HouseAdSdk::~HouseAdSdk() {
    {
        // Set under the lock so that the thread cannot miss it between testing its wait condition
        // and falling asleep.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // A threadless SDK has an empty thread object: its id equals no running thread's and it is not
    // joinable, so neither branch is taken.
    if (thread_.get_id() == std::this_thread::get_id()) {
        // The last owner let go inside a listener event: the thread ends by itself once the
        // step returns.
        thread_.detach();
    } else if (thread_.joinable()) {
        // The thread uses the mutex and the steps, so it must have ended before the members are
        // destroyed.
        thread_.join();
    }
}

void HouseAdSdk::Run() {
    std::unique_lock lock(mutex_);
    // ScheduleLocked compares against this id to tell the SDK's own steps from the game's.
    sdkThread_ = std::this_thread::get_id();
    for (;;) {
        // Waiting on the counters rather than on the bare signal means that a tick asked before
        // the thread got here is still seen, and a stray wake-up goes back to sleep.
        wake_.wait(lock, [this] { return stop_ || ticksAnswered_ != ticksAsked_; });
        if (stop_) {
            return;
        }
        // Copied first because the lock is released while steps run; only the ticks asked up to
        // here are marked as answered.
        const std::uint64_t asked = ticksAsked_;
        AnswerDueLocked(lock, tickStepLimit_);
        ticksAnswered_ = asked;
        answered_.notify_all();
    }
}

// Runs the due steps one by one: each is taken out under the lock and called without it, since
// steps lock the mutex themselves and call listeners. The search starts anew after each step, so a
// zero-delay step scheduled by an answer still runs within the same tick.
void HouseAdSdk::AnswerDueLocked(std::unique_lock<std::mutex>& lock, std::uint64_t tickLimit) {
    // The SDK's clock never runs backwards, even if a tick brings an earlier time.
    now_ = std::max(now_, tickTime_);
    // Lets ScheduleLocked recognise follow-up steps when there is no SDK thread to compare with.
    answering_ = true;
    // The end stops a free-running tick between two answers.
    while (!stop_) {
        std::optional<std::function<void()>> step = TakeDueStepLocked(tickLimit);
        if (!step) {
            break;
        }
        lock.unlock();
        if (options_.freeRunning) {
            Jitter();
        }
        (*step)();
        lock.lock();
    }
    answering_ = false;
}

// Finds the first step that is due and belongs to this tick. The map is sorted by time, so the
// scan ends at the first later step. Requests the game makes after the tick began wait for the
// next one, while the SDK's own follow-ups pass: with a limit of 5, the game's step 5 is skipped
// and a due follow-up 6 is taken.
HouseAdSdk::StepMap::iterator HouseAdSdk::DueStepLocked(std::uint64_t tickLimit) {
    for (auto it = steps_.begin(); it != steps_.end() && it->first.first <= now_ + kDueSlack;
         ++it) {
        if (it->second.fromSdkThread || it->first.second < tickLimit) {
            return it;
        }
    }
    return steps_.end();
}

std::optional<std::function<void()>> HouseAdSdk::TakeDueStepLocked(std::uint64_t tickLimit) {
    const auto it = DueStepLocked(tickLimit);
    if (it == steps_.end()) {
        return std::nullopt;
    }
    // Moved out before the erase destroys it; once off the map, a step cannot run twice.
    std::function<void()> run = std::move(it->second.run);
    steps_.erase(it);
    return run;
}

// Pauses the SDK thread before an answer in free-running mode. The pauses come from a computed
// sequence, so the same starting value gives the same row of pauses.
void HouseAdSdk::Jitter() {
    // The guard also protects the remainder below: -1 becomes 4294967295 as an unsigned number,
    // adding 1 wraps it to 0, and the division would be by zero.
    if (options_.maxJitterMicroseconds <= 0) {
        return;
    }
    // Only the SDK thread draws from the sequence.
    jitter_ = jitter_ * 1664525u + 1013904223u;
    // The low bits of such a sequence repeat in short cycles, so they are shifted out. The + 1
    // makes the maximum itself reachable: 200 gives pauses from 0 to 200 microseconds.
    const auto pause =
        (jitter_ >> 8) % (static_cast<std::uint32_t>(options_.maxJitterMicroseconds) + 1);
    std::this_thread::sleep_for(std::chrono::microseconds(pause));
}

// Moves the SDK to the given game time and presents the resulting overlay. Unless it runs free on
// its thread, the call returns only after the due steps have been answered, so what a frame shows
// does not depend on thread timing.
void HouseAdSdk::Tick(double gameTime) {
    AdOverlay shown;
    {
        std::unique_lock lock(mutex_);
        // A free-running tick before this one may still be answering (a tick without a settle).
        answered_.wait(lock, [&] { return ticksAnswered_ >= ticksAsked_ || stop_; });
        tickTime_ = gameTime;
        // The next free step number divides the requests made before this tick from those made
        // while it is being answered.
        tickStepLimit_ = nextStep_;
        const std::uint64_t asked = ++ticksAsked_;
        if (options_.threadless) {
            AnswerDueLocked(lock, tickStepLimit_);
            // The counters are kept level here too, or the wait at the top of the next tick would
            // never end.
            ticksAnswered_ = asked;
        } else if (now_ = std::max(now_, tickTime_);
                   DueStepLocked(tickStepLimit_) == steps_.end()) {
            // Nothing falls due: the SDK thread would only move its clock on, so the tick is
            // answered here and the thread sleeps on.
            ticksAnswered_ = asked;
            if (options_.freeRunning) {
                return;
            }
        } else {
            wake_.notify_all();
            if (options_.freeRunning) {
                return;
            }
            // The stop flag is part of the condition because a stopping thread leaves without
            // marking the tick as answered.
            answered_.wait(lock, [&] { return ticksAnswered_ >= asked || stop_; });
        }
        shown = OverlayLocked();
    }
    // The overlay is a copy and the lock is free by now, so the presenter may call overlay() or a
    // Tap operation without a deadlock.
    if (presenter_) {
        presenter_->Present(shown);
    }
}

// The second half of a free-running tick: waits for the answers still under way, then presents the
// overlay. In the other modes Tick has already done both.
void HouseAdSdk::Settle() {
    if (!options_.freeRunning) {
        return;
    }
    AdOverlay shown;
    {
        std::unique_lock lock(mutex_);
        answered_.wait(lock, [&] { return ticksAnswered_ >= ticksAsked_ || stop_; });
        shown = OverlayLocked();
    }
    if (presenter_) {
        presenter_->Present(shown);
    }
}

void HouseAdSdk::TickEachFrame(Engine::Runtime& runtime) {
    // A weak pointer keeps the runtime's handlers from holding the SDK alive; once it is gone they
    // do nothing. The SDK must already be owned by a shared_ptr when this is called, or the
    // pointer is empty from the start.
    std::weak_ptr<HouseAdSdk> weak = weak_from_this();
    runtime.AddPhaseHandler(Engine::FramePhase::Input, [weak, &runtime] {
        // The locked pointer keeps the SDK alive for the whole tick, even if a listener drops the
        // last other owner.
        if (std::shared_ptr<HouseAdSdk> sdk = weak.lock()) {
            sdk->Tick(runtime.time());
        }
    });
    if (options_.freeRunning) {
        // Before the frame is drawn, so what the answers put on screen shows in this frame.
        runtime.AddPhaseHandler(Engine::FramePhase::Render, [weak] {
            if (std::shared_ptr<HouseAdSdk> sdk = weak.lock()) {
                sdk->Settle();
            }
        });
    }
}

// Files a step under its due time and a running number. The number keeps steps due at the same
// moment in the order they were asked for, so a hide followed by a show runs that way round.
void HouseAdSdk::ScheduleLocked(double delay, std::function<void()> step) {
    // A step that an answer schedules is the SDK's own, on its thread or, threadless, within
    // the tick that answers.
    const bool fromSdk =
        std::this_thread::get_id() == sdkThread_ || (options_.threadless && answering_);
    // Due times count from the SDK's clock, which moves only with ticks: at 2.0 a delay of 0.3
    // gives 2.3. A negative delay counts as zero.
    steps_.emplace(std::make_pair(now_ + std::max(0.0, delay), nextStep_++),
                   Step{std::move(step), fromSdk});
}

// Takes the mutex itself, so callers must have released it first; it is not held while the log is
// written.
void HouseAdSdk::Debug(const std::string& line) {
    bool enabled;
    {
        std::lock_guard lock(mutex_);
        enabled = debug_;
    }
    if (enabled) {
        Engine::Log::Info("HouseAds: " + line);
    }
}

// Calls a listener with the mutex released. The guard spans the whole callable: if the first of
// two events in it throws, the second is not sent.
void HouseAdSdk::Notify(const std::function<void()>& call) {
    // A failing listener must not end the SDK thread.
    try {
        call();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("HouseAds: a listener failed: ") + e.what());
    } catch (...) {
        Engine::Log::Error("HouseAds: a listener failed");
    }
}

// Fills in what a listener is told about a showing. The reward fields are set for rewarded videos
// only and keep their defaults for the other formats.
AdCallbackInfo HouseAdSdk::InfoLocked(Format format, const std::string& placementId,
                                      const std::string& scenario,
                                      const std::string& showId) const {
    AdCallbackInfo info;
    info.placementId = placementId;
    info.adFormat = NameOf(format);
    info.networkName = kNetworkName;
    info.adSourceId = std::string("house_") + info.adFormat;
    info.scenarioId = scenario;
    info.showId = showId;
    if (format == Format::RewardedVideo) {
        info.rewardName = options_.rewardName;
        info.rewardNumber = options_.rewardNumber;
    }
    return info;
}

// Cards, banner impressions and banner refreshes draw on one counter, so an id names a single
// showing: with shows_ at 4 the next is house-5.
std::string HouseAdSdk::NextShowIdLocked() {
    return "house-" + std::to_string(++shows_);
}

AdOverlay HouseAdSdk::OverlayLocked() const {
    AdOverlay out;
    if (shown_) {
        out.card = shown_->card;
        // Worked out from the end time on each call, so nothing has to count down: an end at 15.0
        // seen at 12.5 leaves 2.5 seconds. It stays at zero once the card can be closed.
        out.card->secondsLeft = out.card->closeVisible ? 0.0 : std::max(0.0, shown_->endsAt - now_);
    }
    // A banner that was asked for but is not loaded yet exists without being visible and is left
    // out.
    if (banner_ && banner_->visible) {
        AdBannerStrip strip;
        strip.placementId = banner_->placementId;
        strip.position = banner_->position;
        // The size came with the load request and is kept in the slot; without a slot the strip
        // has its default size.
        auto it = slots_.find({Format::Banner, banner_->placementId});
        if (it != slots_.end()) {
            strip.width = it->second.banner.width;
            strip.height = it->second.banner.height;
            strip.usePixels = it->second.banner.usePixels;
        }
        out.banner = strip;
    }
    return out;
}

AdOverlay HouseAdSdk::overlay() const {
    std::lock_guard lock(mutex_);
    return OverlayLocked();
}

void HouseAdSdk::SetLogDebug(bool enabled) {
    std::lock_guard lock(mutex_);
    debug_ = enabled;
}

void HouseAdSdk::Start(const std::optional<std::string>& appId, const std::optional<std::string>&,
                       std::shared_ptr<AdInitListener> listener) {
    {
        std::lock_guard lock(mutex_);
        // Replaced before the early return, so a second Start during a running one sends the
        // outcome to the newer listener. After a success it brings no further event.
        initListener_ = std::move(listener);
        // A failed start is not listed here and may be tried again.
        if (start_ == StartState::Starting || start_ == StartState::Started) {
            return;
        }
        start_ = StartState::Starting;
        appId_ = appId;
        // Capturing a plain this is enough for a waiting step, because the map that holds it
        // belongs to the SDK.
        ScheduleLocked(options_.startDelay, [this] { FinishStart(); });
    }
    Debug("starting for app " + appId.value_or(""));
}

void HouseAdSdk::FinishStart() {
    std::shared_ptr<AdInitListener> listener;
    std::optional<std::string> failure;
    {
        std::lock_guard lock(mutex_);
        // This mode comes first: with it set, a missing app id is not the reason given.
        if (options_.mode == Mode::FailInit) {
            failure = "the house advert network cannot be reached";
        } else if (!appId_ || appId_->empty()) {
            failure = "no app id was given";
        }
        // Set before the listener is told, so a Start called from inside OnInitFail counts as a
        // new attempt.
        start_ = failure ? StartState::Failed : StartState::Started;
        // The copy keeps the listener alive during the call, even if another thread replaces it.
        listener = initListener_;
    }
    Debug(failure ? "start failed: " + *failure : "started");
    if (!listener) {
        return;
    }
    Notify([&] {
        if (failure) {
            listener->OnInitFail(*failure);
        } else {
            listener->OnInitSuccess();
        }
    });
}

// An event whose step has already copied the old listener still goes to that one; this holds for
// all three setters.
void HouseAdSdk::SetBannerListener(std::shared_ptr<AdBannerListener> listener) {
    std::lock_guard lock(mutex_);
    bannerListener_ = std::move(listener);
}

void HouseAdSdk::SetInterstitialListener(std::shared_ptr<AdInterstitialListener> listener) {
    std::lock_guard lock(mutex_);
    interstitialListener_ = std::move(listener);
}

void HouseAdSdk::SetRewardedVideoListener(std::shared_ptr<AdRewardedVideoListener> listener) {
    std::lock_guard lock(mutex_);
    rewardedListener_ = std::move(listener);
}

void HouseAdSdk::Load(Format format, const std::string& placementId, const AdBannerExtras& banner) {
    {
        std::lock_guard lock(mutex_);
        Slot& slot = slots_[{format, placementId}];
        // Stored even while a load is running, so the latest size wins.
        if (format == Format::Banner) {
            slot.banner = banner;
        }
        // A second request joins the running load, and one event answers both.
        if (slot.loading) {
            return;
        }
        // The ready flag is left alone: an advert loaded earlier can still be shown during the
        // reload.
        slot.loading = true;
        ScheduleLocked(options_.loadDelay,
                       [this, format, placementId] { FinishLoad(format, placementId); });
    }
    Debug(std::string("loading ") + NameOf(format) + " " + placementId);
}

void HouseAdSdk::FinishLoad(Format format, const std::string& placementId) {
    std::optional<std::pair<std::string, std::string>> failure;
    std::optional<AdCallbackInfo> impression;
    std::shared_ptr<AdBannerListener> banner;
    std::shared_ptr<AdInterstitialListener> interstitial;
    std::shared_ptr<AdRewardedVideoListener> rewarded;
    {
        std::lock_guard lock(mutex_);
        Slot& slot = slots_[{format, placementId}];
        slot.loading = false;
        // Checked when the load ends, not when it is asked for. With a start delay of 0.2 and a
        // load delay of 0.5, both requested together, the start is done in time and the load can
        // succeed.
        if (start_ != StartState::Started) {
            failure = {"not_started", "the SDK has not been started"};
        } else if (placementId.empty()) {
            failure = {"bad_placement", "the placement id is empty"};
        } else if (options_.mode == Mode::NoFill) {
            failure = {"no_fill", "the house network has no advert for this placement"};
        } else {
            slot.ready = true;
            if (format == Format::Banner) {
                // A banner asked for before it was loaded appears now. The result is set only if
                // this load made it visible.
                impression = RevealBannerLocked();
            }
        }
        banner = bannerListener_;
        interstitial = interstitialListener_;
        rewarded = rewardedListener_;
    }
    Debug(std::string(NameOf(format)) + " " + placementId +
          (failure ? " failed to load: " + failure->first : " loaded"));
    Notify([&] {
        switch (format) {
            case Format::Banner:
                if (banner && failure) {
                    banner->OnBannerLoadFailed(placementId, failure->first, failure->second);
                } else if (banner) {
                    // The loaded event goes first, so the listener hears of the banner before its
                    // impression.
                    banner->OnBannerLoaded(placementId);
                    if (impression) {
                        banner->OnBannerImpression(placementId, *impression);
                    }
                }
                break;
            case Format::Interstitial:
                if (interstitial && failure) {
                    interstitial->OnInterstitialLoadFailed(placementId, failure->first,
                                                           failure->second);
                } else if (interstitial) {
                    interstitial->OnInterstitialLoaded(placementId);
                }
                break;
            case Format::RewardedVideo:
                if (rewarded && failure) {
                    rewarded->OnRewardedVideoLoadFailed(placementId, failure->first,
                                                        failure->second);
                } else if (rewarded) {
                    rewarded->OnRewardedVideoLoaded(placementId);
                }
                break;
        }
    });
}

bool HouseAdSdk::HasReady(Format format, const std::string& placementId) {
    std::lock_guard lock(mutex_);
    // A lookup with find does not create a slot for a placement nobody has loaded.
    auto it = slots_.find({format, placementId});
    return it != slots_.end() && it->second.ready;
}

// An unknown placement is not an error: it gives false for loading, ready and showing.
std::string HouseAdSdk::Status(Format format, const std::string& placementId) {
    std::lock_guard lock(mutex_);
    auto it = slots_.find({format, placementId});
    nlohmann::ordered_json j;
    j["placement_id"] = placementId;
    j["loading"] = it != slots_.end() && it->second.loading;
    j["ready"] = it != slots_.end() && it->second.ready;
    j["showing"] = shown_ && shown_->format == format && shown_->card.placementId == placementId;
    return j.dump();
}

// Only files the request. Whether the advert can be shown is decided when the step runs, and a
// refusal arrives as a listener event, not as a result of this call.
void HouseAdSdk::Show(Format format, const std::string& placementId, const AdExtras& extras) {
    auto it = extras.find("Scenario");
    const std::string scenario = it == extras.end() ? std::string() : it->second;
    std::lock_guard lock(mutex_);
    ScheduleLocked(
        0.0, [this, format, placementId, scenario] { BeginShow(format, placementId, scenario); });
}

void HouseAdSdk::BeginShow(Format format, const std::string& placementId,
                           const std::string& scenario) {
    std::optional<std::pair<std::string, std::string>> failure;
    AdCallbackInfo info;
    std::shared_ptr<AdInterstitialListener> interstitial;
    std::shared_ptr<AdRewardedVideoListener> rewarded;
    {
        std::lock_guard lock(mutex_);
        interstitial = interstitialListener_;
        rewarded = rewardedListener_;
        auto slot = slots_.find({format, placementId});
        // Tested before readiness, so a show during another advert is refused as already_showing
        // even if its own placement has nothing loaded.
        if (shown_) {
            failure = {"already_showing", "another advert is on the screen"};
        } else if (slot == slots_.end() || !slot->second.ready) {
            failure = {"not_ready", "no advert is ready for this placement"};
        } else {
            // One load serves one showing; the placement must be loaded again before the next.
            slot->second.ready = false;
            const double countdown = format == Format::Interstitial ? options_.interstitialCountdown
                                                                    : options_.rewardedCountdown;
            ShownCard shown;
            shown.format = format;
            shown.scenario = scenario;
            shown.endsAt = now_ + countdown;
            shown.card.kind = format == Format::Interstitial ? AdCardKind::Interstitial
                                                             : AdCardKind::RewardedVideo;
            shown.card.placementId = placementId;
            // Drawn before the callback info and the countdown step are made, as both carry it.
            shown.card.showId = NextShowIdLocked();
            shown.card.countdown = countdown;
            shown.card.secondsLeft = countdown;
            info = InfoLocked(format, placementId, scenario, shown.card.showId);
            // The step keeps the id by value, so it cannot end the countdown of a later card.
            ScheduleLocked(countdown, [this, id = shown.card.showId] { EndCountdown(id); });
            // Moved last, because the lines above still read the local card.
            shown_ = std::move(shown);
        }
    }
    Debug(std::string(NameOf(format)) + " " + placementId +
          (failure ? " cannot be shown: " + failure->first : " shown"));
    Notify([&] {
        if (format == Format::Interstitial && interstitial) {
            if (failure) {
                interstitial->OnInterstitialVideoFailed(placementId, failure->first,
                                                        failure->second);
            } else {
                interstitial->OnInterstitialShown(placementId, info);
            }
        } else if (format == Format::RewardedVideo && rewarded) {
            if (failure) {
                rewarded->OnRewardedVideoPlayFailed(placementId, failure->first, failure->second);
            } else {
                rewarded->OnRewardedVideoPlayStarted(placementId, info);
            }
        }
    });
}

void HouseAdSdk::EndCountdown(const std::string& showId) {
    AdCallbackInfo info;
    Format format;
    std::shared_ptr<AdRewardedVideoListener> rewarded;
    {
        std::lock_guard lock(mutex_);
        // The card this countdown belonged to is no longer on the screen.
        if (!shown_ || shown_->card.showId != showId) {
            return;
        }
        shown_->card.closeVisible = true;
        shown_->card.secondsLeft = 0.0;
        format = shown_->format;
        if (format == Format::RewardedVideo) {
            // The reward is earned when the countdown ends, not on closing; CloseCard passes the
            // flag on to the listener.
            shown_->card.rewardEarned = true;
        }
        info = InfoLocked(format, shown_->card.placementId, shown_->scenario, showId);
        if (options_.closeWhenCountdownEnds) {
            // Scheduled rather than called, because CloseCard takes the mutex held here. It also
            // runs after this step is over, so the closed event follows the two sent below.
            ScheduleLocked(0.0, [this, showId] { CloseCard(showId); });
        }
        rewarded = rewardedListener_;
    }
    // An interstitial reports nothing at this point; its next event is a click or the closing.
    if (format == Format::RewardedVideo && rewarded) {
        Notify([&] {
            rewarded->OnRewardedVideoPlayEnded(info.placementId, info);
            rewarded->OnRewardedVideoRewarded(info.placementId, info);
        });
    }
}

void HouseAdSdk::CloseCard(const std::string& showId) {
    ShownCard closed;
    AdCallbackInfo info;
    std::shared_ptr<AdInterstitialListener> interstitial;
    std::shared_ptr<AdRewardedVideoListener> rewarded;
    {
        std::lock_guard lock(mutex_);
        // Two quick taps can queue two closes. The first takes the card away, and the second finds
        // no card or a different id and does nothing.
        if (!shown_ || shown_->card.showId != showId || !shown_->card.closeVisible) {
            return;
        }
        closed = std::move(*shown_);
        // Cleared before the listener is called, so a status check inside the closed event no
        // longer reports the advert as showing.
        shown_.reset();
        info = InfoLocked(closed.format, closed.card.placementId, closed.scenario, showId);
        interstitial = interstitialListener_;
        rewarded = rewardedListener_;
    }
    Debug(std::string(NameOf(closed.format)) + " " + closed.card.placementId + " closed");
    Notify([&] {
        if (closed.format == Format::Interstitial && interstitial) {
            interstitial->OnInterstitialClosed(info.placementId, info);
        } else if (closed.format == Format::RewardedVideo && rewarded) {
            rewarded->OnRewardedVideoClosed(info.placementId, closed.card.rewardEarned, info);
        }
    });
}

// Reports a tap and changes nothing on the card; taps count during the countdown too, and each one
// gives its own event.
void HouseAdSdk::ClickCard(const std::string& showId) {
    AdCallbackInfo info;
    Format format;
    std::shared_ptr<AdInterstitialListener> interstitial;
    std::shared_ptr<AdRewardedVideoListener> rewarded;
    {
        std::lock_guard lock(mutex_);
        if (!shown_ || shown_->card.showId != showId) {
            return;
        }
        format = shown_->format;
        info = InfoLocked(format, shown_->card.placementId, shown_->scenario, showId);
        interstitial = interstitialListener_;
        rewarded = rewardedListener_;
    }
    Notify([&] {
        if (format == Format::Interstitial && interstitial) {
            interstitial->OnInterstitialClicked(info.placementId, info);
        } else if (format == Format::RewardedVideo && rewarded) {
            rewarded->OnRewardedVideoClicked(info.placementId, info);
        }
    });
}

// Makes the banner visible once it is both wanted and loaded. PlaceBanner and FinishLoad both call
// it, so whichever of the two comes last reveals the banner. It gives the impression to report, or
// nothing if no change was made.
std::optional<AdCallbackInfo> HouseAdSdk::RevealBannerLocked() {
    if (!banner_ || !bannerWanted_ || banner_->visible) {
        return std::nullopt;
    }
    auto slot = slots_.find({Format::Banner, banner_->placementId});
    if (slot == slots_.end() || !slot->second.ready) {
        return std::nullopt;
    }
    // The slot stays ready, unlike a card's, so a hidden banner can return without a new load.
    banner_->visible = true;
    banner_->showId = NextShowIdLocked();
    // Refresh steps carry this number. Hiding raises it from 3 to 4 and showing the same banner
    // again to 5, so a refresh still waiting with 3 does nothing.
    const std::uint64_t generation = ++banner_->generation;
    ScheduleLocked(options_.bannerRefreshInterval,
                   [this, generation] { RefreshBanner(generation); });
    return InfoLocked(Format::Banner, banner_->placementId, "", banner_->showId);
}

void HouseAdSdk::PlaceBanner(const std::string& placementId,
                             std::optional<AdBannerPosition> position) {
    std::optional<AdCallbackInfo> impression;
    std::shared_ptr<AdBannerListener> listener;
    {
        std::lock_guard lock(mutex_);
        // There is one banner at a time: showing another placement replaces the current one.
        if (!banner_ || banner_->placementId != placementId) {
            if (banner_) {
                ++banner_->generation;
            }
            banner_ = BannerState{placementId};
        }
        // Reshowing gives no position, so the banner keeps the one it had.
        if (position) {
            banner_->position = *position;
        }
        bannerWanted_ = true;
        impression = RevealBannerLocked();
        listener = bannerListener_;
    }
    // Empty when the banner is still to be loaded or was visible already, so moving a visible
    // banner reports no new impression.
    if (impression && listener) {
        Notify([&] { listener->OnBannerImpression(placementId, *impression); });
    }
}

void HouseAdSdk::TakeBannerDown(const std::string& placementId, bool remove) {
    std::lock_guard lock(mutex_);
    if (banner_ && banner_->placementId == placementId) {
        // Without this, a load that finishes later would bring the hidden banner back.
        bannerWanted_ = false;
        banner_->visible = false;
        ++banner_->generation;
    }
    if (remove) {
        // The loaded state goes with the slot, so this placement needs a load before it can be
        // seen again.
        slots_.erase({Format::Banner, placementId});
        if (banner_ && banner_->placementId == placementId) {
            banner_.reset();
        }
    }
}

void HouseAdSdk::RefreshBanner(std::uint64_t generation) {
    AdCallbackInfo info;
    std::shared_ptr<AdBannerListener> listener;
    {
        std::lock_guard lock(mutex_);
        if (!banner_ || !banner_->visible || banner_->generation != generation) {
            return;
        }
        banner_->showId = NextShowIdLocked();
        info = InfoLocked(Format::Banner, banner_->placementId, "", banner_->showId);
        // Passing on the same number keeps the chain going until the banner is hidden. The next
        // refresh counts from the current tick: with an interval of 30, a tick at 100 that skipped
        // several turns gives one refresh and the next at 130. The interval must be above zero, or
        // the step would fall due again within the same tick.
        ScheduleLocked(options_.bannerRefreshInterval,
                       [this, generation] { RefreshBanner(generation); });
        listener = bannerListener_;
    }
    if (listener) {
        Notify([&] { listener->OnBannerAutoRefreshed(info.placementId, info); });
    }
}

void HouseAdSdk::ClickBanner(bool closeButton) {
    AdCallbackInfo info;
    std::shared_ptr<AdBannerListener> listener;
    {
        std::lock_guard lock(mutex_);
        // Looked at when the step runs, so a tap on a banner hidden in the meantime is dropped.
        if (!banner_ || !banner_->visible) {
            return;
        }
        info = InfoLocked(Format::Banner, banner_->placementId, "", banner_->showId);
        // The close button takes the banner down as a hide does; it stays loaded and can be shown
        // again.
        if (closeButton) {
            bannerWanted_ = false;
            banner_->visible = false;
            ++banner_->generation;
        }
        listener = bannerListener_;
    }
    if (!listener) {
        return;
    }
    Notify([&] {
        if (closeButton) {
            listener->OnBannerCloseTapped(info.placementId, info);
        } else {
            listener->OnBannerClicked(info.placementId, info);
        }
    });
}

void HouseAdSdk::TapClose() {
    std::lock_guard lock(mutex_);
    // Taps before the countdown has ended are dropped here, and CloseCard tests again because the
    // card may have changed by the time it runs.
    if (shown_ && shown_->card.closeVisible) {
        ScheduleLocked(0.0, [this, id = shown_->card.showId] { CloseCard(id); });
    }
}

void HouseAdSdk::TapCard() {
    std::lock_guard lock(mutex_);
    if (shown_) {
        // Goes through the queue like a request, so the listener hears the tap within a tick and
        // not inside the presenter's call.
        ScheduleLocked(0.0, [this, id = shown_->card.showId] { ClickCard(id); });
    }
}

void HouseAdSdk::TapBanner() {
    std::lock_guard lock(mutex_);
    // No banner is named: the tap goes to whichever one is visible when the step runs.
    ScheduleLocked(0.0, [this] { ClickBanner(false); });
}

void HouseAdSdk::TapBannerClose() {
    std::lock_guard lock(mutex_);
    ScheduleLocked(0.0, [this] { ClickBanner(true); });
}

void HouseAdSdk::LoadBanner(const std::string& placementId, const AdBannerExtras& extras) {
    Load(Format::Banner, placementId, extras);
}

void HouseAdSdk::ShowBanner(const std::string& placementId, AdBannerPosition position) {
    std::lock_guard lock(mutex_);
    // Queued like loads and other banner requests, so calls made in one frame take effect in the
    // order they were made.
    ScheduleLocked(0.0, [this, placementId, position] { PlaceBanner(placementId, position); });
}

void HouseAdSdk::ReshowBanner(const std::string& placementId) {
    std::lock_guard lock(mutex_);
    // With no position given, PlaceBanner leaves the banner where it was.
    ScheduleLocked(0.0, [this, placementId] { PlaceBanner(placementId, std::nullopt); });
}

void HouseAdSdk::HideBanner(const std::string& placementId) {
    std::lock_guard lock(mutex_);
    // False keeps the banner loaded; RemoveBanner passes true to drop it as well.
    ScheduleLocked(0.0, [this, placementId] { TakeBannerDown(placementId, false); });
}

void HouseAdSdk::RemoveBanner(const std::string& placementId) {
    std::lock_guard lock(mutex_);
    ScheduleLocked(0.0, [this, placementId] { TakeBannerDown(placementId, true); });
}

void HouseAdSdk::LoadInterstitial(const std::string& placementId, const AdExtras&) {
    // The extras are not used when loading a card; the empty braces stand for the banner extras
    // that Load expects.
    Load(Format::Interstitial, placementId, {});
}

bool HouseAdSdk::HasInterstitialReady(const std::string& placementId) {
    return HasReady(Format::Interstitial, placementId);
}

std::string HouseAdSdk::CheckInterstitialStatus(const std::string& placementId) {
    return Status(Format::Interstitial, placementId);
}

void HouseAdSdk::ShowInterstitial(const std::string& placementId, const AdExtras& extras) {
    Show(Format::Interstitial, placementId, extras);
}

void HouseAdSdk::LoadRewardedVideo(const std::string& placementId, const AdExtras&) {
    Load(Format::RewardedVideo, placementId, {});
}

bool HouseAdSdk::HasRewardedVideoReady(const std::string& placementId) {
    return HasReady(Format::RewardedVideo, placementId);
}

std::string HouseAdSdk::CheckRewardedVideoStatus(const std::string& placementId) {
    return Status(Format::RewardedVideo, placementId);
}

void HouseAdSdk::ShowRewardedVideo(const std::string& placementId, const AdExtras& extras) {
    // Of the extras only the "Scenario" entry is read; it comes back in the events of this
    // showing.
    Show(Format::RewardedVideo, placementId, extras);
}

}  // namespace Services
