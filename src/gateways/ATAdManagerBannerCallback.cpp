/*
 * Writes one log line for each banner event and does nothing else: no call goes back to the
 * manager and no state is kept, so the handlers depend on no order of events. Where the SDK
 * supplies an AdCallbackInfo, its JSON follows the placement id after an arrow; the two failure
 * events log a code and a message instead.
 */
#include "gateways/ATAdManagerBannerCallback.h"

#include "engine/core/Log.h"

namespace Game {

using Engine::Log;
using Services::AdCallbackInfo;

void ATAdManager::BannerCallback::OnBannerLoaded(const std::string& placementId) {
    Log::Info("Developer callback onAdLoad :" + placementId);
}

// Nothing here asks for the banner again after a failed load; a new request from the game takes
// another loadBannerAd call.
void ATAdManager::BannerCallback::OnBannerLoadFailed(const std::string& placementId,
                                                     const std::string& code,
                                                     const std::string& message) {
    Log::Info("Developer callback onAdLoadFail : : " + placementId + "--code:" + code +
              "--msg:" + message);
}

void ATAdManager::BannerCallback::OnBannerImpression(const std::string& placementId,
                                                     const AdCallbackInfo& info) {
    Log::Info("Developer callback onAdImpress :" + placementId + "->" + info.ToJson());
}

void ATAdManager::BannerCallback::OnBannerClicked(const std::string& placementId,
                                                  const AdCallbackInfo& info) {
    Log::Info("Developer callback onAdClick :" + placementId + "->" + info.ToJson());
}

// A refresh needs no loadBannerAd from the game, unlike the interstitial and the rewarded video,
// whose close handlers request the next advert.
void ATAdManager::BannerCallback::OnBannerAutoRefreshed(const std::string& placementId,
                                                        const AdCallbackInfo& info) {
    Log::Info("Developer callback onAdAutoRefresh :" + placementId + "->" + info.ToJson());
}

void ATAdManager::BannerCallback::OnBannerAutoRefreshFailed(const std::string& placementId,
                                                            const std::string& code,
                                                            const std::string& message) {
    Log::Info("Developer callback onAdAutoRefreshFail : " + placementId + "--code:" + code +
              "--msg:" + message);
}

// Only the tap is logged. The banner is not hidden or removed from here; that takes a call of
// hideBannerAd or removeBannerAd.
void ATAdManager::BannerCallback::OnBannerCloseTapped(const std::string& placementId,
                                                      const AdCallbackInfo& info) {
    Log::Info("Developer callback onAdCloseButtonTapped :" + placementId + "->" + info.ToJson());
}

}  // namespace Game
