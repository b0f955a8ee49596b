#include "gateways/ATAdIDSetting.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetFormats.h"
#include "engine/core/FieldCodec.h"
#include "engine/scene/Runtime.h"
#include "framework/assets/CustomAssetUtility.h"

namespace Game {

namespace {

// The settings a run has found, kept by the run.
struct KeptSettings : Engine::RuntimeService {
    explicit KeptSettings(Engine::Runtime&) {}
    std::shared_ptr<ATAdIDSetting> settings;
};

}  // namespace

std::shared_ptr<ATAdIDSetting> ATAdIDSetting::Instance() {
    std::shared_ptr<ATAdIDSetting>& kept =
        Engine::Runtime::Current().Service<KeptSettings>().settings;
    if (!kept) {
        kept = TOOLS::CustomAssetUtility::CreateScriptableAsset<ATAdIDSetting>();
    }
    return kept;
}

std::shared_ptr<ATAdIDSetting> ATAdIDSetting::Parse(const std::string& text, std::string& error) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    auto settings = std::make_shared<ATAdIDSetting>();
    Engine::FieldContext ctx;
    const auto read = [&](const char* key, auto& field) {
        auto it = j.find(key);
        if (it != j.end()) {
            ctx.Push(key);
            Engine::FieldCodec<std::decay_t<decltype(field)>>::Read(*it, field, ctx);
            ctx.Pop();
        }
    };
    read("appKey", settings->appKey);
    read("appID", settings->appID);
    read("bannerID", settings->bannerID);
    read("interstitialID", settings->interstitialID);
    read("interstitialSceneIDS", settings->interstitialSceneIDS);
    read("videoID", settings->videoID);
    read("videoSceneIDS", settings->videoSceneIDS);
    if (!ctx.errors().empty()) {
        error = ctx.errors().front();
        return nullptr;
    }
    return settings;
}

void ATAdIDSetting::RegisterFormat() {
    // Settings assets are found by their type's name; this kind knows one type so far.
    Engine::AssetFormats::Register(kAssetKind, {kExtension},
                                   [](const Engine::AssetSource& source,
                                      std::string& error) -> std::shared_ptr<Engine::Asset> {
                                       if (source.name != "ATAdIDSetting") {
                                           error = "no settings type is named " + source.name;
                                           return nullptr;
                                       }
                                       return Parse(source.bytes, error);
                                   });
}

}  // namespace Game
