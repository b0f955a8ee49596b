#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/fwd.h"
#include "engine/scene/Routine.h"
#include "framework/assets/LoadABCompleteDelegate.h"
#include "framework/managers/SingletonGroupMB.h"

namespace TOOLS {

// The one store through which the game opens asset bundles and takes assets out of them. It
// keeps every bundle it opened (a bundle that could not be read as none, so it is not tried
// again) and, per bundle, the assets taken out with caching on; the name-only lookup searches
// those tables in the order the bundles were first named by an asset operation.
class AssetBoundleManager : public SingletonGroupMB<AssetBoundleManager> {
    ENGINE_COMPONENT(AssetBoundleManager, SingletonGroupMB<AssetBoundleManager>,
                     "TOOLS.AssetBoundleManager")

public:
    using AssetTable = std::unordered_map<std::string, std::shared_ptr<Engine::Asset>>;

    // The boot sequence: the manifest, then "toolsassets" with all its templates cached, then
    // action. When the manifest or "toolsassets" cannot be read the boot stops there, after the
    // store's error line, and failed (when given) hears which of them it was.
    void InitToolsAsset(std::function<void()> action,
                        std::function<void(const std::string& what)> failed = {});
    Engine::Routine LoadManifestFile(std::function<void()> action);
    // Every bundle that abName needs, direct and indirect; none without a manifest.
    std::optional<std::vector<std::string>> GetDependencies(const std::string& abName);

    void LoadAssetBoundle(const std::string& abName, LoadABCompleteDelegate handler = {});
    Engine::Routine LoadAssetBoundleAsync(std::string abName, LoadABCompleteDelegate handler = {});
    Engine::Routine LoadAssetBundleWebRequest(std::string url, std::string abName,
                                              LoadABCompleteDelegate handler = {});

    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& abName, const std::string& assetName,
                                 bool isCache = false) {
        return std::dynamic_pointer_cast<T>(
            LoadFromBundle(abName, assetName, isCache, KindOf<T>()));
    }
    std::shared_ptr<Engine::Asset> LoadAsset(const std::string& abName,
                                             const std::string& assetName, bool isCache) {
        return LoadFromBundle(abName, assetName, isCache, "");
    }
    // Looks in the cached tables only; never opens a bundle.
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& assetName) {
        return std::dynamic_pointer_cast<T>(LoadCached(assetName));
    }
    std::shared_ptr<Engine::Asset> LoadAsset(const std::string& assetName) {
        return LoadCached(assetName);
    }

    template <class T>
    std::optional<std::vector<std::shared_ptr<T>>> LoadAssets(const std::string& abName,
                                                              bool isCache = false) {
        std::optional<std::vector<std::shared_ptr<Engine::Asset>>> all =
            LoadAll(abName, isCache, KindOf<T>());
        if (!all) {
            return std::nullopt;
        }
        std::vector<std::shared_ptr<T>> out;
        for (const auto& asset : *all) {
            if (auto typed = std::dynamic_pointer_cast<T>(asset)) {
                out.push_back(std::move(typed));
            }
        }
        return out;
    }

    void UnloadAssets(const std::vector<std::string>& abNames, bool unloadAllLoadedObjects = false,
                      bool unloadUnused = false);
    void UnloadAsset(const std::string& abName, bool unloadAllLoadedObjects = false);

    static std::string GetWWWPath();
    static std::string GetPlatformName();

    const std::shared_ptr<Engine::AssetBundleManifest>& manifest() const { return abManifest; }
    // The bundle opened under the name (none for one that could not be read), or none.
    std::shared_ptr<Engine::AssetBundle> CachedBundle(const std::string& abName) const;
    bool IsBundleCached(const std::string& abName) const;

private:
    template <class T>
    static const char* KindOf() {
        if constexpr (std::is_same_v<T, Engine::Asset>) {
            return "";
        } else {
            return T::kAssetKind;
        }
    }

    Engine::Routine Boot(std::function<void()> action,
                         std::function<void(const std::string& what)> failed);
    std::shared_ptr<Engine::Asset> LoadFromBundle(const std::string& abName,
                                                  const std::string& assetName, bool isCache,
                                                  const char* kind);
    std::shared_ptr<Engine::Asset> LoadCached(const std::string& assetName);
    std::optional<std::vector<std::shared_ptr<Engine::Asset>>> LoadAll(const std::string& abName,
                                                                       bool isCache,
                                                                       const char* kind);
    AssetTable& TableOf(const std::string& abName);
    AssetTable* FindTable(const std::string& abName);
    void CacheAsset(AssetTable& table, const std::string& abName, const std::string& assetName,
                    const std::shared_ptr<Engine::Asset>& asset);
    void AddBundle(const std::string& abName, std::shared_ptr<Engine::AssetBundle> bundle);

    std::shared_ptr<Engine::AssetBundleManifest> abManifest;
    std::map<std::string, std::shared_ptr<Engine::AssetBundle>> assetBoundleCache;
    // Per bundle, in the order the bundles were first named by an asset operation.
    std::vector<std::pair<std::string, AssetTable>> assetHtCache;
    // Bundles being opened by LoadAssetBoundleAsync, so a second load of one waits for the first.
    std::map<std::string, std::shared_ptr<Engine::AssetBundleCreateRequest>> loadsInFlight;
};

}  // namespace TOOLS
