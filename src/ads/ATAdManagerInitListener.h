#pragma once

#include "ads/ATAdManager.h"
#include "platform/AdInitListener.h"

namespace Game {

// Hears the SDK's start: on success loads the banner, the interstitial and the rewarded video,
// in this order; a failure is only logged. Runs on the SDK's thread.
class ATAdManager::InitListener : public Engine::AdInitListener {
public:
    void OnInitSuccess() override;
    void OnInitFail(const std::string& message) override;
};

}  // namespace Game
