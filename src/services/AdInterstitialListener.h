/*
 * Declares the callbacks through which interstitial events reach the game, from loading through
 * showing to closing. Failures come with a code and a message instead of an AdCallbackInfo, so a
 * listener has only the placement to match them by.
 */
#pragma once

#include <string>

#include "services/AdCallbackInfo.h"

namespace Services {

// Hears the events of interstitial adverts. Called on the SDK's own thread.
class AdInterstitialListener {
public:
    // Virtual, so that an implementation can be destroyed through a pointer to this interface.
    virtual ~AdInterstitialListener() = default;
    // All the callbacks are pure, so an implementation must define even those it ignores.
    // References must be copied if used after the call.
    virtual void OnInterstitialLoaded(const std::string& placementId) = 0;
    virtual void OnInterstitialLoadFailed(const std::string& placementId, const std::string& code,
                                          const std::string& message) = 0;
    virtual void OnInterstitialShown(const std::string& placementId,
                                     const AdCallbackInfo& info) = 0;
    virtual void OnInterstitialClosed(const std::string& placementId,
                                      const AdCallbackInfo& info) = 0;
    virtual void OnInterstitialClicked(const std::string& placementId,
                                       const AdCallbackInfo& info) = 0;
    virtual void OnInterstitialVideoStarted(const std::string& placementId,
                                            const AdCallbackInfo& info) = 0;
    virtual void OnInterstitialVideoEnded(const std::string& placementId,
                                          const AdCallbackInfo& info) = 0;
    virtual void OnInterstitialVideoFailed(const std::string& placementId, const std::string& code,
                                           const std::string& message) = 0;
};

}  // namespace Services
