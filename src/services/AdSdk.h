#pragma once

#include <memory>
#include <optional>
#include <string>

#include "services/AdBannerExtras.h"
#include "services/AdBannerListener.h"
#include "services/AdBannerPosition.h"
#include "services/AdExtras.h"
#include "services/AdInitListener.h"
#include "services/AdInterstitialListener.h"
#include "services/AdRewardedVideoListener.h"

namespace Services {

// An advertising-mediation SDK: banners, interstitials and rewarded videos keyed by placement
// id, reporting through listener objects. Every operation may be called from any thread (the
// game calls them on the main thread and, from inside listener events, on the SDK's thread);
// requests are answered later, through the listeners, on the SDK's own thread.
class AdSdk {
public:
    virtual ~AdSdk() = default;

    virtual void SetLogDebug(bool enabled) = 0;
    // An id or key that is unset is passed on unset; the start listener hears the outcome. The
    // app key is a secret of the ad platform: implementations never log or report it.
    virtual void Start(const std::optional<std::string>& appId,
                       const std::optional<std::string>& appKey,
                       std::shared_ptr<AdInitListener> listener) = 0;

    virtual void SetBannerListener(std::shared_ptr<AdBannerListener> listener) = 0;
    virtual void LoadBanner(const std::string& placementId, const AdBannerExtras& extras) = 0;
    virtual void ShowBanner(const std::string& placementId, AdBannerPosition position) = 0;
    // Shows the banner again where it was last shown.
    virtual void ReshowBanner(const std::string& placementId) = 0;
    virtual void HideBanner(const std::string& placementId) = 0;
    // Takes the banner off the screen and out of the SDK; it must be loaded again.
    virtual void RemoveBanner(const std::string& placementId) = 0;

    virtual void SetInterstitialListener(std::shared_ptr<AdInterstitialListener> listener) = 0;
    virtual void LoadInterstitial(const std::string& placementId, const AdExtras& extras) = 0;
    virtual bool HasInterstitialReady(const std::string& placementId) = 0;
    virtual std::string CheckInterstitialStatus(const std::string& placementId) = 0;
    virtual void ShowInterstitial(const std::string& placementId, const AdExtras& extras) = 0;

    virtual void SetRewardedVideoListener(std::shared_ptr<AdRewardedVideoListener> listener) = 0;
    virtual void LoadRewardedVideo(const std::string& placementId, const AdExtras& extras) = 0;
    virtual bool HasRewardedVideoReady(const std::string& placementId) = 0;
    virtual std::string CheckRewardedVideoStatus(const std::string& placementId) = 0;
    virtual void ShowRewardedVideo(const std::string& placementId, const AdExtras& extras) = 0;
};

}  // namespace Services
