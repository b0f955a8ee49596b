/*
 * Stands in for an advertising SDK by logging calls and replaying preset answers. Each SDK
 * operation ends up in Record, which appends to the call list; the listener setters also store
 * their listener, and the queries read what the test set beforehand. Loading or showing an advert
 * changes no readiness and raises no event, so a test sets the readiness and calls the listeners
 * itself. One mutex guards all this state. It is not recursive, so no method may call Record while
 * holding it.
 */
#include "support/services/ScriptedAdSdk.h"

namespace Services {

void ScriptedAdSdk::Record(Call call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

// Returns a copy, so the test can walk the list while other threads go on recording.
std::vector<ScriptedAdSdk::Call> ScriptedAdSdk::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::string> ScriptedAdSdk::ops() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const Call& c : calls_) {
        // A call without a placement gives the bare name, as in "Start"; LoadBanner for placement
        // "b1" gives "LoadBanner b1".
        out.push_back(c.placementId.empty() ? c.op : c.op + " " + c.placementId);
    }
    return out;
}

// Only the call list is emptied; listeners, readiness and the status text stay as they were.
void ScriptedAdSdk::ClearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

void ScriptedAdSdk::SetInterstitialReady(const std::string& placementId, bool ready) {
    std::lock_guard lock(mutex_);
    // The answer holds for this placement until it is set again; showing the advert does not use
    // it up.
    interstitialReady_[placementId] = ready;
}

void ScriptedAdSdk::SetRewardedVideoReady(const std::string& placementId, bool ready) {
    std::lock_guard lock(mutex_);
    videoReady_[placementId] = ready;
}

// One text serves both the interstitial and the rewarded video status, whatever the placement.
void ScriptedAdSdk::SetStatusText(std::string text) {
    std::lock_guard lock(mutex_);
    status_ = std::move(text);
}

// The listener is handed out as a shared pointer and the lock is released on return, so the test
// can raise events on it that call back into this object without a deadlock. It is null until one
// has been registered.
std::shared_ptr<AdInitListener> ScriptedAdSdk::initListener() const {
    std::lock_guard lock(mutex_);
    return init_;
}

std::shared_ptr<AdBannerListener> ScriptedAdSdk::bannerListener() const {
    std::lock_guard lock(mutex_);
    return banner_;
}

std::shared_ptr<AdInterstitialListener> ScriptedAdSdk::interstitialListener() const {
    std::lock_guard lock(mutex_);
    return interstitial_;
}

std::shared_ptr<AdRewardedVideoListener> ScriptedAdSdk::rewardedVideoListener() const {
    std::lock_guard lock(mutex_);
    return rewarded_;
}

void ScriptedAdSdk::SetLogDebug(bool enabled) {
    Call c{"SetLogDebug"};
    c.flag = enabled;
    Record(std::move(c));
}

void ScriptedAdSdk::Start(const std::optional<std::string>& appId,
                          const std::optional<std::string>& appKey,
                          std::shared_ptr<AdInitListener> listener) {
    // The ids stay optional in the record, so a test can tell an absent id from an empty one.
    Call c{"Start"};
    c.appId = appId;
    c.appKey = appKey;
    {
        // The inner scope releases the mutex before Record takes it again. Storing the listener
        // first means that a thread which sees the recorded call also finds its listener.
        std::lock_guard lock(mutex_);
        init_ = std::move(listener);
    }
    Record(std::move(c));
}

void ScriptedAdSdk::SetBannerListener(std::shared_ptr<AdBannerListener> listener) {
    {
        std::lock_guard lock(mutex_);
        banner_ = std::move(listener);
    }
    Record({"SetBannerListener"});
}

void ScriptedAdSdk::LoadBanner(const std::string& placementId, const AdBannerExtras& extras) {
    Call c{"LoadBanner", placementId};
    c.banner = extras;
    Record(std::move(c));
}

void ScriptedAdSdk::ShowBanner(const std::string& placementId, AdBannerPosition position) {
    Call c{"ShowBanner", placementId};
    c.position = position;
    Record(std::move(c));
}

void ScriptedAdSdk::ReshowBanner(const std::string& placementId) {
    Record({"ReshowBanner", placementId});
}

void ScriptedAdSdk::HideBanner(const std::string& placementId) {
    Record({"HideBanner", placementId});
}

void ScriptedAdSdk::RemoveBanner(const std::string& placementId) {
    Record({"RemoveBanner", placementId});
}

void ScriptedAdSdk::SetInterstitialListener(std::shared_ptr<AdInterstitialListener> listener) {
    {
        std::lock_guard lock(mutex_);
        interstitial_ = std::move(listener);
    }
    Record({"SetInterstitialListener"});
}

void ScriptedAdSdk::LoadInterstitial(const std::string& placementId, const AdExtras& extras) {
    // The braces fill Call in the order of its fields: op, placementId, extras. Reordering those
    // fields would break these calls.
    Record({"LoadInterstitial", placementId, extras});
}

bool ScriptedAdSdk::HasInterstitialReady(const std::string& placementId) {
    // Queries are recorded too, so a test can check that readiness was asked for before a show.
    // Record has released the mutex by the time the next line locks it.
    Record({"HasInterstitialReady", placementId});
    std::lock_guard lock(mutex_);
    auto it = interstitialReady_.find(placementId);
    // A placement the test never set counts as not ready, and find avoids adding an entry for it.
    return it != interstitialReady_.end() && it->second;
}

std::string ScriptedAdSdk::CheckInterstitialStatus(const std::string& placementId) {
    // The placement goes only into the record; the answer does not depend on it.
    Record({"CheckInterstitialStatus", placementId});
    std::lock_guard lock(mutex_);
    return status_;
}

void ScriptedAdSdk::ShowInterstitial(const std::string& placementId, const AdExtras& extras) {
    Record({"ShowInterstitial", placementId, extras});
}

void ScriptedAdSdk::SetRewardedVideoListener(std::shared_ptr<AdRewardedVideoListener> listener) {
    {
        std::lock_guard lock(mutex_);
        rewarded_ = std::move(listener);
    }
    Record({"SetRewardedVideoListener"});
}

void ScriptedAdSdk::LoadRewardedVideo(const std::string& placementId, const AdExtras& extras) {
    Record({"LoadRewardedVideo", placementId, extras});
}

bool ScriptedAdSdk::HasRewardedVideoReady(const std::string& placementId) {
    Record({"HasRewardedVideoReady", placementId});
    std::lock_guard lock(mutex_);
    auto it = videoReady_.find(placementId);
    // Kept apart from the interstitial answers, so one placement id can be ready for one kind and
    // not for the other.
    return it != videoReady_.end() && it->second;
}

std::string ScriptedAdSdk::CheckRewardedVideoStatus(const std::string& placementId) {
    Record({"CheckRewardedVideoStatus", placementId});
    std::lock_guard lock(mutex_);
    return status_;
}

void ScriptedAdSdk::ShowRewardedVideo(const std::string& placementId, const AdExtras& extras) {
    Record({"ShowRewardedVideo", placementId, extras});
}

}  // namespace Services
