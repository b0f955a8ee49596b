/*
 * Takes each kind of advert through a cycle of start, load, show and reload. initSDK copies the
 * settings into the run's ATAdManagerState and starts the SDK with an InitListener, whose success
 * event calls the three load methods; the listeners registered there ask for the next interstitial
 * or video when one closes. Load and show calls read their placement ids from that state, so
 * addATAdsID has to run first, otherwise the SDK is asked with an empty id. Each operation that
 * talks to the SDK fetches it anew, and without one no request is made.
 */
#include "gateways/ATAdManager.h"

#include "engine/core/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "gateways/ATAdIDSetting.h"
#include "gateways/ATAdManagerATCallbackListener.h"
#include "gateways/ATAdManagerBannerCallback.h"
#include "gateways/ATAdManagerInitListener.h"
#include "gateways/ATAdManagerInterstitalCallback.h"
#include "gateways/ATAdManagerState.h"
#include "services/AdMediation.h"
#include "services/AdSdk.h"

namespace Game {

ENGINE_DEFINE_COMPONENT(ATAdManager)

namespace {

const char* Flag(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// Looks the state up in the current run rather than in this instance, so a manager created later
// in the same run finds the ids and listeners already there.
ATAdManagerState& ATAdManager::State() {
    return Engine::Runtime::Current().Service<ATAdManagerState>();
}

void ATAdManager::Awake() {
    State();
}

std::shared_ptr<Services::AdSdk> ATAdManager::Sdk() {
    std::shared_ptr<Services::AdSdk> sdk = Services::AdMediation::Sdk();
    if (!sdk) {
        Engine::Log::Error("ATAdManager: no advertising SDK is installed");
    }
    return sdk;
}

void ATAdManager::initSDK() {
    ATAdManagerState& state = State();
    // The ids must be in the state before Start, because the success event loads adverts with them
    // from the SDK's thread.
    addATAdsID();
    {
        // Empty slots make the next load of each kind create a listener and register it again; a
        // slot left filled would skip that registration. The lock is needed because a load on the
        // SDK's thread may be testing the same slots.
        std::lock_guard lock(state.listenersLock);
        state.bannerCallback.reset();
        state.interstitalCallback.reset();
        state.callbackListener.reset();
    }
    const std::shared_ptr<Services::AdSdk> sdk = Sdk();
    if (!sdk) {
        return;
    }
    sdk->SetLogDebug(true);
    // The two optionals are passed on as they are, without value_or(""), so a value missing from
    // the settings is handed over as unset and not as empty text.
    sdk->Start(state.appID, state.appKey, std::make_shared<InitListener>());
}

void ATAdManager::addATAdsID() {
    ATAdManagerState& state = State();
    std::shared_ptr<ATAdIDSetting> settings = ATAdIDSetting::Instance();
    if (!settings) {
        Engine::Log::Error("ATAdIDSetting: no settings asset was found in the built-in resources");
        // Settings with empty fields let the copying below run as usual: the app key and app id
        // end up unset and the placement ids become empty text.
        settings = std::make_shared<ATAdIDSetting>();
    }
    if (settings->appKey.empty()) {
        Engine::Log::Info("ATAdIDSetting: the app key has not been filled in");
        // Reset instead of left alone, so a repeated call never keeps the key of an earlier one.
        state.appKey.reset();
    } else {
        state.appKey = settings->appKey;
    }
    if (settings->appID.empty()) {
        Engine::Log::Info("ATAdIDSetting: the app id has not been filled in");
        state.appID.reset();
    } else {
        state.appID = settings->appID;
    }
    // There is no test for empty text from here on: these optionals hold a value after the first
    // call, even an empty one. The value_or("") in the other methods therefore only matters before
    // that call.
    state.banner_ID = settings->bannerID;
    state.interstitial_ID = settings->interstitialID;
    state.interstitial_win_pass_scene = settings->interstitialSceneIDS.win_pass_scene;
    state.interstitial_restart_scene = settings->interstitialSceneIDS.restart_scene;
    state.video_ID = settings->videoID;
    state.video_revival_scene = settings->videoSceneIDS.revival_scene;
    state.video_item_scene = settings->videoSceneIDS.getItem_scene;
    state.video_sign_double_scene = settings->videoSceneIDS.doubleSign_scene;
}

void ATAdManager::loadBannerAd() {
    ATAdManagerState& state = State();
    const std::shared_ptr<Services::AdSdk> sdk = Sdk();
    if (!sdk) {
        return;
    }
    {
        // Test, creation and registration share one lock, because two threads may load at the same
        // time and could otherwise both find the slot empty and register two listeners. The load
        // request itself is sent after the lock is released.
        std::lock_guard lock(state.listenersLock);
        if (!state.bannerCallback) {
            state.bannerCallback = std::make_shared<BannerCallback>();
            // Registered before the load request below, so the events of that first load already
            // have a listener.
            sdk->SetBannerListener(state.bannerCallback);
        }
    }
    // Asks for a banner of 960 by 100 with usePixels set; the adaptive width is copied from width,
    // so it is 960 as well and follows any change made there.
    Services::AdBannerExtras extras;
    extras.width = 960;
    extras.height = 100;
    extras.usePixels = true;
    extras.adaptiveWidth = extras.width;
    extras.adaptiveOrientation = Services::AdAdaptiveOrientation::Portrait;
    sdk->LoadBanner(state.banner_ID.value_or(""), extras);
}

void ATAdManager::showBannerAd() {
    ATAdManagerState& state = State();
    if (const auto sdk = Sdk()) {
        sdk->ShowBanner(state.banner_ID.value_or(""), Services::AdBannerPosition::Bottom);
    }
}

void ATAdManager::hideBannerAd() {
    ATAdManagerState& state = State();
    if (const auto sdk = Sdk()) {
        sdk->HideBanner(state.banner_ID.value_or(""));
    }
}

void ATAdManager::reshowBannerAd() {
    ATAdManagerState& state = State();
    if (const auto sdk = Sdk()) {
        sdk->ReshowBanner(state.banner_ID.value_or(""));
    }
}

void ATAdManager::removeBannerAd() {
    ATAdManagerState& state = State();
    if (const auto sdk = Sdk()) {
        sdk->RemoveBanner(state.banner_ID.value_or(""));
    }
}

void ATAdManager::loadInterstitialAd() {
    ATAdManagerState& state = State();
    const std::shared_ptr<Services::AdSdk> sdk = Sdk();
    if (!sdk) {
        return;
    }
    {
        // The same create-once step as in loadBannerAd, under the same lock; a reload after a
        // close normally finds the slot filled and goes straight to the request.
        std::lock_guard lock(state.listenersLock);
        if (!state.interstitalCallback) {
            state.interstitalCallback = std::make_shared<InterstitalCallback>();
            sdk->SetInterstitialListener(state.interstitalCallback);
        }
    }
    sdk->LoadInterstitial(state.interstitial_ID.value_or(""),
                          {{"UseRewardedVideoAsInterstitial", "0"}});
}

void ATAdManager::InterstitialIsReady() {
    ATAdManagerState& state = State();
    const std::shared_ptr<Services::AdSdk> sdk = Sdk();
    if (!sdk) {
        return;
    }
    const std::string id = state.interstitial_ID.value_or("");
    Engine::Log::Info(std::string("Developer isReady interstitial....") +
                      Flag(sdk->HasInterstitialReady(id)));
    Engine::Log::Info("Developer checkAdStatus interstitial...." +
                      sdk->CheckInterstitialStatus(id));
}

void ATAdManager::showInterstitialAd(const std::string& scenario_name) {
    ATAdManagerState& state = State();
    const std::shared_ptr<Services::AdSdk> sdk = Sdk();
    if (!sdk) {
        return;
    }
    const std::string id = state.interstitial_ID.value_or("");
    // Readiness is tested at the moment of showing. The method returns nothing, so a caller can't
    // tell whether an advert appeared or was only requested, and the requested one is not shown
    // when it arrives: that takes another call.
    if (sdk->HasInterstitialReady(id)) {
        sdk->ShowInterstitial(id, {{"Scenario", scenario_name}});
    } else {
        loadInterstitialAd();
    }
}

void ATAdManager::loadVideo() {
    ATAdManagerState& state = State();
    const std::shared_ptr<Services::AdSdk> sdk = Sdk();
    if (!sdk) {
        return;
    }
    {
        std::lock_guard lock(state.listenersLock);
        if (!state.callbackListener) {
            // Logged only when the listener is created, so once after a start and not for each
            // load.
            Engine::Log::Info("Developer init video....placementId:" + state.video_ID.value_or(""));
            state.callbackListener = std::make_shared<ATCallbackListener>();
            sdk->SetRewardedVideoListener(state.callbackListener);
        }
    }
    sdk->LoadRewardedVideo(state.video_ID.value_or(""), {});
}

bool ATAdManager::isVideoReady() {
    ATAdManagerState& state = State();
    const std::shared_ptr<Services::AdSdk> sdk = Sdk();
    // Without an SDK the && stops at the null pointer and the answer is false.
    return sdk && sdk->HasRewardedVideoReady(state.video_ID.value_or(""));
}

void ATAdManager::isReady() {
    ATAdManagerState& state = State();
    const std::shared_ptr<Services::AdSdk> sdk = Sdk();
    if (!sdk) {
        return;
    }
    const std::string id = state.video_ID.value_or("");
    Engine::Log::Info(std::string("Developer isReady video....") +
                      Flag(sdk->HasRewardedVideoReady(id)));
    Engine::Log::Info("Developer checkAdStatus video...." + sdk->CheckRewardedVideoStatus(id));
}

void ATAdManager::showVideo(std::function<void(int)> callBackFunc,
                            const std::string& scenario_name) {
    ATAdManagerState& state = State();
    Engine::Log::Info("Developer show video....");
    {
        // Stored before the SDK is asked to show, so the reward of this video can't reach the
        // callback of an earlier screen. The replacement happens even when no SDK is installed,
        // and an empty function replaces the earlier callback too.
        std::lock_guard lock(rewardLock);
        rewardCompleteCallBack = std::move(callBackFunc);
    }
    if (const auto sdk = Sdk()) {
        sdk->ShowRewardedVideo(state.video_ID.value_or(""), {{"Scenario", scenario_name}});
    }
}

void ATAdManager::GrantReward(int rewardNumber) {
    std::function<void(int)> callback;
    {
        std::lock_guard lock(rewardLock);
        // Copied, not moved out: the stored callback stays until the next showVideo, and each
        // reward event before then calls it again with its own number.
        callback = rewardCompleteCallBack;
    }
    // Called outside the lock, so a callback may itself show the next video.
    if (callback) {
        callback(rewardNumber);
    }
}

}  // namespace Game
