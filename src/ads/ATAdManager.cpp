/*
 * Turns the game's advert requests into SDK calls. initSDK must run first: it copies the placement
 * ids and scene names into static fields, which the later loads and shows read, and drops the old
 * listeners. Each request then fetches the SDK through Sdk() and stops there when none is
 * installed. The three loads create and register their listener on first use under listenersLock,
 * and make the request itself after releasing it. For a rewarded video, showVideo stores the
 * caller's callback and GrantReward later calls it, with rewardLock guarding the handover between
 * the two.
 */
#include "ads/ATAdManager.h"

#include "ads/ATAdIDSetting.h"
#include "ads/ATAdManagerATCallbackListener.h"
#include "ads/ATAdManagerBannerCallback.h"
#include "ads/ATAdManagerInitListener.h"
#include "ads/ATAdManagerInterstitalCallback.h"
#include "engine/core/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "services/AdMediation.h"
#include "services/AdSdk.h"

namespace Game {

ENGINE_DEFINE_COMPONENT(ATAdManager)

namespace {

const char* Flag(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// Callers keep the result in a local for the whole call, so the SDK object cannot be destroyed
// halfway through an operation. The error is logged on each call that finds no SDK.
std::shared_ptr<Services::AdSdk> ATAdManager::Sdk() {
    std::shared_ptr<Services::AdSdk> sdk = Services::AdMediation::Sdk();
    if (!sdk) {
        Engine::Log::Error("ATAdManager: no advertising SDK is installed");
    }
    return sdk;
}

void ATAdManager::initSDK() {
    addATAdsID();
    {
        // The loads test these pointers under the same lock. A null pointer is what makes the next
        // load create a listener and register it; one left over here would skip the registration
        // with the newly started SDK.
        std::lock_guard lock(listenersLock);
        bannerCallback.reset();
        interstitalCallback.reset();
        callbackListener.reset();
    }
    const std::shared_ptr<Services::AdSdk> sdk = Sdk();
    if (!sdk) {
        return;
    }
    sdk->SetLogDebug(true);
    // Called with listenersLock released, because the start listener loads adverts and those loads
    // take that lock.
    sdk->Start(appID, appKey, std::make_shared<InitListener>());
}

void ATAdManager::addATAdsID() {
    std::shared_ptr<ATAdIDSetting> settings = ATAdIDSetting::Instance();
    if (!settings) {
        Engine::Log::Error("ATAdIDSetting: no settings asset was found in the built-in resources");
        // A default-made settings object stands in, so the copying below needs no null test.
        settings = std::make_shared<ATAdIDSetting>();
    }
    if (settings->appKey.empty()) {
        Engine::Log::Info("ATAdIDSetting: the app key has not been filled in");
        // The reset matters on a second call: without it, the key of an earlier call would survive
        // an empty setting.
        appKey.reset();
    } else {
        appKey = settings->appKey;
    }
    if (settings->appID.empty()) {
        Engine::Log::Info("ATAdIDSetting: the app id has not been filled in");
        appID.reset();
    } else {
        appID = settings->appID;
    }
    // Unlike the app key and app id, these are copied without a test or a log line for empty
    // values.
    banner_ID = settings->bannerID;
    interstitial_ID = settings->interstitialID;
    interstitial_win_pass_scene = settings->interstitialSceneIDS.win_pass_scene;
    interstitial_restart_scene = settings->interstitialSceneIDS.restart_scene;
    video_ID = settings->videoID;
    video_revival_scene = settings->videoSceneIDS.revival_scene;
    video_item_scene = settings->videoSceneIDS.getItem_scene;
    video_sign_double_scene = settings->videoSceneIDS.doubleSign_scene;
}

void ATAdManager::loadBannerAd() {
    const std::shared_ptr<Services::AdSdk> sdk = Sdk();
    if (!sdk) {
        return;
    }
    {
        // The test, the creation and the registration form one step under the lock. The mutex is
        // not recursive, so the load request below stays outside: a listener event that loads
        // again on this thread would otherwise block on it.
        std::lock_guard lock(listenersLock);
        if (!bannerCallback) {
            bannerCallback = std::make_shared<BannerCallback>();
            sdk->SetBannerListener(bannerCallback);
        }
    }
    Services::AdBannerExtras extras;
    extras.width = 960;
    extras.height = 100;
    extras.usePixels = true;
    extras.adaptiveWidth = extras.width;
    extras.adaptiveOrientation = Services::AdAdaptiveOrientation::Portrait;
    sdk->LoadBanner(banner_ID.value_or(""), extras);
}

// Show, hide, reshow and remove find the banner by banner_ID alone, so they match what
// loadBannerAd requested only while that id is unchanged.
void ATAdManager::showBannerAd() {
    if (const auto sdk = Sdk()) {
        sdk->ShowBanner(banner_ID.value_or(""), Services::AdBannerPosition::Bottom);
    }
}

void ATAdManager::hideBannerAd() {
    if (const auto sdk = Sdk()) {
        sdk->HideBanner(banner_ID.value_or(""));
    }
}

void ATAdManager::reshowBannerAd() {
    if (const auto sdk = Sdk()) {
        sdk->ReshowBanner(banner_ID.value_or(""));
    }
}

void ATAdManager::removeBannerAd() {
    if (const auto sdk = Sdk()) {
        sdk->RemoveBanner(banner_ID.value_or(""));
    }
}

void ATAdManager::loadInterstitialAd() {
    const std::shared_ptr<Services::AdSdk> sdk = Sdk();
    if (!sdk) {
        return;
    }
    {
        std::lock_guard lock(listenersLock);
        if (!interstitalCallback) {
            interstitalCallback = std::make_shared<InterstitalCallback>();
            sdk->SetInterstitialListener(interstitalCallback);
        }
    }
    sdk->LoadInterstitial(interstitial_ID.value_or(""), {{"UseRewardedVideoAsInterstitial", "0"}});
}

void ATAdManager::InterstitialIsReady() {
    const std::shared_ptr<Services::AdSdk> sdk = Sdk();
    if (!sdk) {
        return;
    }
    const std::string id = interstitial_ID.value_or("");
    Engine::Log::Info(std::string("Developer isReady interstitial....") +
                      Flag(sdk->HasInterstitialReady(id)));
    Engine::Log::Info("Developer checkAdStatus interstitial...." +
                      sdk->CheckInterstitialStatus(id));
}

void ATAdManager::showInterstitialAd(const std::string& scenario_name) {
    const std::shared_ptr<Services::AdSdk> sdk = Sdk();
    if (!sdk) {
        return;
    }
    const std::string id = interstitial_ID.value_or("");
    if (sdk->HasInterstitialReady(id)) {
        sdk->ShowInterstitial(id, {{"Scenario", scenario_name}});
    } else {
        // This only prepares an advert for a later call; the scenario name of the present call is
        // dropped.
        loadInterstitialAd();
    }
}

void ATAdManager::loadVideo() {
    const std::shared_ptr<Services::AdSdk> sdk = Sdk();
    if (!sdk) {
        return;
    }
    {
        std::lock_guard lock(listenersLock);
        if (!callbackListener) {
            Engine::Log::Info("Developer init video....placementId:" + video_ID.value_or(""));
            callbackListener = std::make_shared<ATCallbackListener>();
            sdk->SetRewardedVideoListener(callbackListener);
        }
    }
    sdk->LoadRewardedVideo(video_ID.value_or(""), {});
}

bool ATAdManager::isVideoReady() {
    const std::shared_ptr<Services::AdSdk> sdk = Sdk();
    // False covers both no SDK and no loaded video; only the first leaves an error line in the
    // log.
    return sdk && sdk->HasRewardedVideoReady(video_ID.value_or(""));
}

void ATAdManager::isReady() {
    const std::shared_ptr<Services::AdSdk> sdk = Sdk();
    if (!sdk) {
        return;
    }
    const std::string id = video_ID.value_or("");
    Engine::Log::Info(std::string("Developer isReady video....") +
                      Flag(sdk->HasRewardedVideoReady(id)));
    Engine::Log::Info("Developer checkAdStatus video...." + sdk->CheckRewardedVideoStatus(id));
}

void ATAdManager::showVideo(std::function<void(int)> callBackFunc,
                            const std::string& scenario_name) {
    Engine::Log::Info("Developer show video....");
    {
        // The callback is stored before the show request, so a reward that arrives at once on the
        // SDK's thread finds the new callback and not the previous one. It is replaced even when
        // no SDK is installed.
        std::lock_guard lock(rewardLock);
        rewardCompleteCallBack = std::move(callBackFunc);
    }
    if (const auto sdk = Sdk()) {
        sdk->ShowRewardedVideo(video_ID.value_or(""), {{"Scenario", scenario_name}});
    }
}

void ATAdManager::GrantReward(int rewardNumber) {
    std::function<void(int)> callback;
    {
        std::lock_guard lock(rewardLock);
        // Copied, not moved: the callback stays stored until the next showVideo, so a second
        // reward would call it again. An empty function, from no showVideo yet or from a caller
        // that passed none, is skipped below.
        callback = rewardCompleteCallBack;
    }
    // Called outside the lock, so a callback may itself show the next video.
    if (callback) {
        callback(rewardNumber);
    }
}

}  // namespace Game
