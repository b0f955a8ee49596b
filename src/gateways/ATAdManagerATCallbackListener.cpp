/*
 * Turns the SDK's rewarded video events into log lines, and two of them also into calls on the
 * manager: a close loads the next video, and a reward goes through GrantReward to the screen's
 * callback. The two are handled independently, and neither handler relies on the other having run.
 * The placement id is ignored throughout.
 */
#include "gateways/ATAdManagerATCallbackListener.h"

#include "engine/core/Log.h"

namespace Game {

using Engine::Log;
using Services::AdCallbackInfo;

void ATAdManager::ATCallbackListener::OnRewardedVideoLoaded(const std::string&) {
    Log::Info("Developer onRewardedVideoAdLoaded------");
}

void ATAdManager::ATCallbackListener::OnRewardedVideoLoadFailed(const std::string&,
                                                                const std::string& code,
                                                                const std::string& message) {
    // No new request follows a failed load; the next one comes from a later loadVideo call.
    Log::Info("Developer onRewardedVideoAdLoadFail------:code" + code + "--message:" + message);
}

void ATAdManager::ATCallbackListener::OnRewardedVideoPlayStarted(const std::string&,
                                                                 const AdCallbackInfo& info) {
    Log::Info("Developer onRewardedVideoAdPlayStart------->" + info.ToJson());
}

void ATAdManager::ATCallbackListener::OnRewardedVideoPlayEnded(const std::string&,
                                                               const AdCallbackInfo& info) {
    Log::Info("Developer onRewardedVideoAdPlayEnd------->" + info.ToJson());
}

void ATAdManager::ATCallbackListener::OnRewardedVideoPlayFailed(const std::string&,
                                                                const std::string& code,
                                                                const std::string& message) {
    // The callback given to showVideo is not called for a failed play; it stays stored until the
    // next showVideo replaces it.
    Log::Info("Developer onRewardedVideoAdPlayFail------code:" + code + "---message:" + message);
}

void ATAdManager::ATCallbackListener::OnRewardedVideoClosed(const std::string&, bool isReward,
                                                            const AdCallbackInfo& info) {
    // isReward goes to the log only. The reward is handed out in OnRewardedVideoRewarded, and
    // acting on the flag here as well would grant it twice.
    Log::Info(std::string("Developer onRewardedVideoAdPlayClosed------isReward:") +
              (isReward ? "True" : "False") + "->" + info.ToJson());
    ATAdManager::GetInstance()->loadVideo();
}

void ATAdManager::ATCallbackListener::OnRewardedVideoClicked(const std::string&,
                                                             const AdCallbackInfo& info) {
    Log::Info("Developer onRewardVideoAdPlayClicked------->" + info.ToJson());
}

void ATAdManager::ATCallbackListener::OnRewardedVideoRewarded(const std::string&,
                                                              const AdCallbackInfo& info) {
    Log::Info("Developer onReward------->" + info.ToJson());
    // The number is passed on unchanged, so a rewardNumber of 3 calls the callback with 3. The
    // callback runs inside this event, which doesn't return until the callback has finished.
    ATAdManager::GetInstance()->GrantReward(info.rewardNumber);
}

}  // namespace Game
