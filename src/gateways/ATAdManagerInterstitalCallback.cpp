/*
 * Logs each interstitial event and keeps the next advert coming: the close handler calls
 * loadInterstitialAd, and the advert loaded that way is what a later showInterstitialAd finds
 * ready. The other handlers only write their line, and the class keeps no state of its own.
 */
#include "gateways/ATAdManagerInterstitalCallback.h"

#include "engine/core/Log.h"

namespace Game {

using Engine::Log;
using Services::AdCallbackInfo;

void ATAdManager::InterstitalCallback::OnInterstitialLoaded(const std::string& placementId) {
    Log::Info("Developer callback onInterstitialAdLoad :" + placementId);
}

// A failed load is not repeated from here. The next request comes when showInterstitialAd finds
// nothing ready, or from a direct loadInterstitialAd call.
void ATAdManager::InterstitalCallback::OnInterstitialLoadFailed(const std::string& placementId,
                                                                const std::string& code,
                                                                const std::string& message) {
    Log::Info("Developer callback onInterstitialAdLoadFail :" + placementId + "--code:" + code +
              "--msg:" + message);
}

void ATAdManager::InterstitalCallback::OnInterstitialShown(const std::string& placementId,
                                                           const AdCallbackInfo& info) {
    Log::Info("Developer callback onInterstitialAdShow :" + placementId + "->" + info.ToJson());
}

void ATAdManager::InterstitalCallback::OnInterstitialClosed(const std::string& placementId,
                                                            const AdCallbackInfo& info) {
    Log::Info("Developer callback onInterstitialAdClose :" + placementId + "->" + info.ToJson());
    // This runs on the SDK's thread while a screen may be loading on the main thread;
    // loadInterstitialAd sorts that out with listenersLock and reuses the registered listener.
    ATAdManager::GetInstance()->loadInterstitialAd();
}

void ATAdManager::InterstitalCallback::OnInterstitialClicked(const std::string& placementId,
                                                             const AdCallbackInfo& info) {
    Log::Info("Developer callback onInterstitialAdClick :" + placementId + "->" + info.ToJson());
}

// The video's start, end and failure request nothing, so an interstitial that contains a video
// still leads to one request, at its close.
void ATAdManager::InterstitalCallback::OnInterstitialVideoStarted(const std::string& placementId,
                                                                  const AdCallbackInfo& info) {
    Log::Info("Developer callback onInterstitialAdStartPlayingVideo :" + placementId + "->" +
              info.ToJson());
}

void ATAdManager::InterstitalCallback::OnInterstitialVideoEnded(const std::string& placementId,
                                                                const AdCallbackInfo& info) {
    Log::Info("Developer callback onInterstitialAdEndPlayingVideo :" + placementId + "->" +
              info.ToJson());
}

// A video that fails to play is not treated as a close: no load is made until OnInterstitialClosed
// arrives or a screen asks for one.
void ATAdManager::InterstitalCallback::OnInterstitialVideoFailed(const std::string& placementId,
                                                                 const std::string& code,
                                                                 const std::string& message) {
    Log::Info("Developer callback onInterstitialAdFailedToPlayVideo :" + placementId +
              "--code:" + code + "--msg:" + message);
}

}  // namespace Game
