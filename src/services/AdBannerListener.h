/*
 * Declares the callbacks through which banner events reach the game. Successful loads pass just
 * the placement, failures add a code and a message, and events of a banner on display carry its
 * AdCallbackInfo.
 */
#pragma once

#include <string>

#include "services/AdCallbackInfo.h"

namespace Services {

// Hears the events of banner adverts. Called on the SDK's own thread.
class AdBannerListener {
public:
    virtual ~AdBannerListener() = default;
    // The arguments are references, so an implementation that hands work to another thread must
    // copy what it needs first.
    virtual void OnBannerLoaded(const std::string& placementId) = 0;
    virtual void OnBannerLoadFailed(const std::string& placementId, const std::string& code,
                                    const std::string& message) = 0;
    virtual void OnBannerImpression(const std::string& placementId, const AdCallbackInfo& info) = 0;
    virtual void OnBannerClicked(const std::string& placementId, const AdCallbackInfo& info) = 0;
    virtual void OnBannerAutoRefreshed(const std::string& placementId,
                                       const AdCallbackInfo& info) = 0;
    // Reported apart from OnBannerLoadFailed, so a listener can tell a failed refresh from a
    // failed load.
    virtual void OnBannerAutoRefreshFailed(const std::string& placementId, const std::string& code,
                                           const std::string& message) = 0;
    virtual void OnBannerCloseTapped(const std::string& placementId,
                                     const AdCallbackInfo& info) = 0;
};

}  // namespace Services
