#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "services/AdSdk.h"

namespace Services {

// An advertising SDK for tests that answers nothing by itself: it records every call, answers
// readiness and status as the test set them, and hands out the registered listeners, so the test
// raises each event when it wants and on the thread it wants. Safe from any thread.
class ScriptedAdSdk final : public AdSdk {
public:
    struct Call {
        std::string op;  // the operation's name: "Start", "LoadBanner", "HasInterstitialReady"…
        std::string placementId;
        AdExtras extras;
        std::optional<AdBannerExtras> banner;
        std::optional<AdBannerPosition> position;
        std::optional<std::string> appId;
        std::optional<std::string> appKey;
        bool flag = false;  // SetLogDebug's argument
    };

    std::vector<Call> calls() const;
    // The operations' names in call order; with a placement id, "op placement".
    std::vector<std::string> ops() const;
    void ClearCalls();

    void SetInterstitialReady(const std::string& placementId, bool ready);
    void SetRewardedVideoReady(const std::string& placementId, bool ready);
    void SetStatusText(std::string text);

    std::shared_ptr<AdInitListener> initListener() const;
    std::shared_ptr<AdBannerListener> bannerListener() const;
    std::shared_ptr<AdInterstitialListener> interstitialListener() const;
    std::shared_ptr<AdRewardedVideoListener> rewardedVideoListener() const;

    void SetLogDebug(bool enabled) override;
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
    void Record(Call call);

    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    std::map<std::string, bool> interstitialReady_;
    std::map<std::string, bool> videoReady_;
    std::string status_;
    std::shared_ptr<AdInitListener> init_;
    std::shared_ptr<AdBannerListener> banner_;
    std::shared_ptr<AdInterstitialListener> interstitial_;
    std::shared_ptr<AdRewardedVideoListener> rewarded_;
};

}  // namespace Services
