#pragma once

#include "gateways/ATAdManager.h"
#include "services/AdRewardedVideoListener.h"

namespace Game {

// Hears the rewarded video: every event is logged, a closed video requests the next one at once
// (with or without reward), and a granted reward goes to the callback of the last showVideo
// call with the SDK's reward number. Runs on the SDK's thread.
class ATAdManager::ATCallbackListener : public Services::AdRewardedVideoListener {
public:
    void OnRewardedVideoLoaded(const std::string& placementId) override;
    void OnRewardedVideoLoadFailed(const std::string& placementId, const std::string& code,
                                   const std::string& message) override;
    void OnRewardedVideoPlayStarted(const std::string& placementId,
                                    const Services::AdCallbackInfo& info) override;
    void OnRewardedVideoPlayEnded(const std::string& placementId,
                                  const Services::AdCallbackInfo& info) override;
    void OnRewardedVideoPlayFailed(const std::string& placementId, const std::string& code,
                                   const std::string& message) override;
    void OnRewardedVideoClosed(const std::string& placementId, bool isReward,
                               const Services::AdCallbackInfo& info) override;
    void OnRewardedVideoClicked(const std::string& placementId,
                                const Services::AdCallbackInfo& info) override;
    void OnRewardedVideoRewarded(const std::string& placementId,
                                 const Services::AdCallbackInfo& info) override;
};

}  // namespace Game
