/*
 * Declares the interstitial's listener, nested in ATAdManager and derived from the SDK's listener
 * interface. loadInterstitialAd creates it at the first load after a start, stores it in
 * ATAdManagerState and registers it with the SDK; initSDK drops it again, so the next start gets a
 * new one.
 */
#pragma once

#include "gateways/ATAdManager.h"
#include "services/AdInterstitialListener.h"

namespace Game {

// Hears the interstitial: every event is logged, and a closed interstitial requests the next one
// at once. Runs on the SDK's thread.
class ATAdManager::InterstitalCallback : public Services::AdInterstitialListener {
public:
    void OnInterstitialLoaded(const std::string& placementId) override;
    // The code and message arrive as text and go into the log unparsed; no decision depends on
    // them.
    void OnInterstitialLoadFailed(const std::string& placementId, const std::string& code,
                                  const std::string& message) override;
    void OnInterstitialShown(const std::string& placementId,
                             const Services::AdCallbackInfo& info) override;
    // This handler calls back into the manager, so it can run at the same time as a load made on
    // the main thread.
    void OnInterstitialClosed(const std::string& placementId,
                              const Services::AdCallbackInfo& info) override;
    void OnInterstitialClicked(const std::string& placementId,
                               const Services::AdCallbackInfo& info) override;
    void OnInterstitialVideoStarted(const std::string& placementId,
                                    const Services::AdCallbackInfo& info) override;
    void OnInterstitialVideoEnded(const std::string& placementId,
                                  const Services::AdCallbackInfo& info) override;
    void OnInterstitialVideoFailed(const std::string& placementId, const std::string& code,
                                   const std::string& message) override;
};

}  // namespace Game
