/*
 * Requests the first advert of each kind as soon as the SDK reports a successful start, and only
 * logs a failed one.
 */
#include "gateways/ATAdManagerInitListener.h"

#include "engine/core/Log.h"

namespace Game {

void ATAdManager::InitListener::OnInitSuccess() {
    Engine::Log::Info("Developer Develop callback SDK initSuccess");
    const Engine::Handle<ATAdManager> manager = ATAdManager::GetInstance();
    // Each of these loads also registers the listener for its kind, since initSDK emptied the
    // slots before the start.
    manager->loadBannerAd();
    manager->loadInterstitialAd();
    manager->loadVideo();
}

void ATAdManager::InitListener::OnInitFail(const std::string& message) {
    Engine::Log::Info("Developer callback SDK initFail:" + message);
}

}  // namespace Game
