/*
 * Declares the banner's listener as a class nested in ATAdManager, which is why the manager's full
 * header is included. loadBannerAd creates one object after each start, keeps it in
 * ATAdManagerState and registers it with the SDK, and later loads reuse it.
 */
#pragma once

#include "gateways/ATAdManager.h"
#include "services/AdBannerListener.h"

namespace Game {

// Hears the banner: every event is logged; the SDK refreshes the banner by itself. Runs on the
// SDK's thread.
class ATAdManager::BannerCallback : public Services::AdBannerListener {
public:
    void OnBannerLoaded(const std::string& placementId) override;
    void OnBannerLoadFailed(const std::string& placementId, const std::string& code,
                            const std::string& message) override;
    void OnBannerImpression(const std::string& placementId,
                            const Services::AdCallbackInfo& info) override;
    void OnBannerClicked(const std::string& placementId,
                         const Services::AdCallbackInfo& info) override;
    void OnBannerAutoRefreshed(const std::string& placementId,
                               const Services::AdCallbackInfo& info) override;
    // A failed refresh has its own event, apart from OnBannerLoadFailed, so the log can tell the
    // two failures apart.
    void OnBannerAutoRefreshFailed(const std::string& placementId, const std::string& code,
                                   const std::string& message) override;
    void OnBannerCloseTapped(const std::string& placementId,
                             const Services::AdCallbackInfo& info) override;
};

}  // namespace Game
