#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "framework/SingletonGroupMB.h"

namespace Services {
class AdSdk;
}

namespace Game {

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

    // Copies of the settings, made by addATAdsID on the main thread before the SDK starts (and
    // only read afterwards). An empty app key or app id stays unset.
    static inline std::optional<std::string> appKey;
    static inline std::optional<std::string> appID;
    static inline std::optional<std::string> banner_ID;
    static inline std::optional<std::string> interstitial_ID;
    static inline std::optional<std::string> interstitial_win_pass_scene;
    static inline std::optional<std::string> interstitial_restart_scene;
    static inline std::optional<std::string> video_ID;
    static inline std::optional<std::string> video_revival_scene;
    static inline std::optional<std::string> video_item_scene;
    static inline std::optional<std::string> video_sign_double_scene;

    // The listeners, each made when its kind of advert is first loaded after the start and
    // registered with the SDK at that moment; later loads reuse them.
    static inline std::shared_ptr<BannerCallback> bannerCallback;
    static inline std::shared_ptr<InterstitalCallback> interstitalCallback;
    static inline std::shared_ptr<ATCallbackListener> callbackListener;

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

private:
    // The installed SDK; without one, an error line and none.
    static std::shared_ptr<Services::AdSdk> Sdk();
    // Hands a granted reward to the callback of the last showVideo call; any thread.
    void GrantReward(int rewardNumber);

    // Listener creation can happen on the main thread and the SDK's thread at once (a close
    // event and a screen's request): the lock keeps it to one listener each.
    static inline std::mutex listenersLock;
    // showVideo writes the callback on the main thread; the reward reads it on the SDK's thread.
    std::mutex rewardLock;
    std::function<void(int)> rewardCompleteCallBack;
};

}  // namespace Game
