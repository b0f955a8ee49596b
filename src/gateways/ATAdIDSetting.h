#pragma once

#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "gateways/InterstitialSceneID.h"
#include "gateways/VideoSceneID.h"

namespace Game {

// The designer's advert settings: the ids the advertising platform issued for this game. Shipped
// as the built-in resource "ATAdIDSetting" (Resources/ATAdIDSetting.asset.json). Every field is
// empty in a new asset. The app key is a secret of the ad platform: nothing logs or reports it.
class ATAdIDSetting : public Engine::Asset {
public:
    static constexpr const char* kTypeName = "Game.ATAdIDSetting";
    static constexpr const char* kAssetKind = "settings";
    static constexpr const char* kExtension = ".asset.json";

    std::string appKey;
    std::string appID;
    std::string bannerID;
    std::string interstitialID;
    InterstitialSceneID interstitialSceneIDS;
    std::string videoID;
    VideoSceneID videoSceneIDS;

    const char* kind() const override { return kAssetKind; }

    // The settings, loaded on first access in a run and kept for the run; while none are
    // found, every access tries again. Main thread.
    static std::shared_ptr<ATAdIDSetting> Instance();

    // Settings from their JSON text: missing keys stay empty, unknown keys are ignored, a value of
    // the wrong type fails the whole text (null, with the reason in error).
    static std::shared_ptr<ATAdIDSetting> Parse(const std::string& text, std::string& error);
    // Teaches the asset formats the settings kind (files ending in kExtension).
    static void RegisterFormat();
};

}  // namespace Game
