#pragma once

#include "gateways/ATAdManager.h"
#include "services/AdInitListener.h"

namespace Game {

// Hears the SDK's start: on success loads the banner, the interstitial and the rewarded video,
// in this order; a failure is only logged. Runs on the SDK's thread.
class ATAdManager::InitListener : public Services::AdInitListener {
public:
    void OnInitSuccess() override;
    void OnInitFail(const std::string& message) override;
};

}  // namespace Game
