/*
 * Callbacks through which an SDK tells the game how a rewarded video fares, keyed by placement id.
 * HouseAdSdk answers a load with loaded or load-failed, and a show with play-started or
 * play-failed. Once a started video's countdown ends, play-ended and rewarded follow in that
 * order, and closed comes only after them.
 */
#pragma once

#include <string>

#include "services/AdCallbackInfo.h"

namespace Services {

// Hears the events of rewarded videos. Called on the SDK's own thread.
class AdRewardedVideoListener {
public:
    virtual ~AdRewardedVideoListener() = default;
    virtual void OnRewardedVideoLoaded(const std::string& placementId) = 0;
    // HouseAdSdk passes a short code such as no_fill and a readable sentence as the message.
    virtual void OnRewardedVideoLoadFailed(const std::string& placementId, const std::string& code,
                                           const std::string& message) = 0;
    virtual void OnRewardedVideoPlayStarted(const std::string& placementId,
                                            const AdCallbackInfo& info) = 0;
    virtual void OnRewardedVideoPlayEnded(const std::string& placementId,
                                          const AdCallbackInfo& info) = 0;
    virtual void OnRewardedVideoPlayFailed(const std::string& placementId, const std::string& code,
                                           const std::string& message) = 0;
    // isReward tells whether the reward was earned before the video closed.
    virtual void OnRewardedVideoClosed(const std::string& placementId, bool isReward,
                                       const AdCallbackInfo& info) = 0;
    virtual void OnRewardedVideoClicked(const std::string& placementId,
                                        const AdCallbackInfo& info) = 0;
    // HouseAdSdk sends this straight after OnRewardedVideoPlayEnded, within the same guarded call.
    virtual void OnRewardedVideoRewarded(const std::string& placementId,
                                         const AdCallbackInfo& info) = 0;
};

}  // namespace Services
