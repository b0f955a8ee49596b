#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/scene/Runtime.h"
#include "gateways/ATAdManager.h"

namespace Game {

// What the ad manager keeps for the whole run, whichever manager instance asks: the copies of
// the settings and the SDK listeners. A runtime service: made with the run's manager, gone with
// the run, so the next run starts afresh.
class ATAdManagerState : public Engine::RuntimeService {
public:
    explicit ATAdManagerState(Engine::Runtime&) {}

    // Copies of the settings, made by addATAdsID on the main thread before the SDK starts (and
    // only read afterwards). An empty app key or app id stays unset.
    std::optional<std::string> appKey;
    std::optional<std::string> appID;
    std::optional<std::string> banner_ID;
    std::optional<std::string> interstitial_ID;
    std::optional<std::string> interstitial_win_pass_scene;
    std::optional<std::string> interstitial_restart_scene;
    std::optional<std::string> video_ID;
    std::optional<std::string> video_revival_scene;
    std::optional<std::string> video_item_scene;
    std::optional<std::string> video_sign_double_scene;

    // The listeners, each made when its kind of advert is first loaded after the start and
    // registered with the SDK at that moment; later loads reuse them.
    std::shared_ptr<ATAdManager::BannerCallback> bannerCallback;
    std::shared_ptr<ATAdManager::InterstitalCallback> interstitalCallback;
    std::shared_ptr<ATAdManager::ATCallbackListener> callbackListener;

    // Listener creation can happen on the main thread and the SDK's thread at once (a close
    // event and a screen's request): the lock keeps it to one listener each.
    std::mutex listenersLock;
};

}  // namespace Game
