#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "framework/managers/SingletonGroupMB.h"

namespace Services {
class AdSdk;
}

namespace Game {

class ATAdManagerState;

// The game's one gateway to the advertising SDK: reads the ad settings, starts the SDK, keeps a
// banner, an interstitial and a rewarded video loaded, shows them when a screen asks, and hands
// the reward of a rewarded video to the callback of the screen that showed it. Whether adverts
// are wanted at all is the callers' decision.
//
// Threads: the operations are called on the main thread by the screens and, from inside the
// listener events, on the SDK's thread (the start listener and the close events load the next
// adverts). The reward callback runs on the SDK's thread: callers hand its work to the main
// thread (a flag polled each frame, or a TOOLS::CallbackUpdater).
class ATAdManager : public TOOLS::SingletonGroupMB<ATAdManager> {
    ENGINE_COMPONENT(ATAdManager, TOOLS::SingletonGroupMB<ATAdManager>, "Game.ATAdManager")

public:
    class InitListener;
    class BannerCallback;
    class InterstitalCallback;
    class ATCallbackListener;

    // The settings copies and listeners of this run (one for the whole run, kept by it).
    static ATAdManagerState& State();

    // addATAdsID, debug logging on, and the start with the app id and key. The listeners of an
    // earlier start are let go: they were registered with the SDK of that start.
    void initSDK();
    void addATAdsID();

    void loadBannerAd();
    // At the bottom of the screen.
    void showBannerAd();
    void hideBannerAd();
    // Where it was shown last.
    void reshowBannerAd();
    void removeBannerAd();

    void loadInterstitialAd();
    // Logs the readiness and the status text.
    void InterstitialIsReady();
    // Shows the interstitial if one is ready, else requests one and shows nothing.
    void showInterstitialAd(const std::string& scenario_name = "");

    void loadVideo();
    bool isVideoReady();
    // Logs the readiness and the status text.
    void isReady();
    // Shows the rewarded video without testing readiness; its reward goes to callBackFunc, which
    // replaces the callback of any earlier call.
    void showVideo(std::function<void(int)> callBackFunc, const std::string& scenario_name = "");

protected:
    // Makes the run's state on the main thread, before any SDK thread can ask for it.
    void Awake() override;

private:
    // The installed SDK; without one, an error line and none.
    static std::shared_ptr<Services::AdSdk> Sdk();
    // Hands a granted reward to the callback of the last showVideo call; any thread.
    void GrantReward(int rewardNumber);

    // showVideo writes the callback on the main thread; the reward reads it on the SDK's thread.
    std::mutex rewardLock;
    std::function<void(int)> rewardCompleteCallBack;
};

}  // namespace Game
