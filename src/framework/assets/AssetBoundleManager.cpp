/*
 * Opens asset bundles by name and hands out the assets inside them, using two stores:
 * assetBoundleCache maps a name to its bundle, and assetHtCache holds a table of kept assets per
 * bundle. A bundle has to be loaded before its assets can be read, since the asset methods log an
 * error rather than open one. A request for one asset looks in the bundle's table first and then
 * in the bundle, and keeps the result only when caching is asked for. Bundles fetched by URL go to
 * the handler alone and enter neither store.
 */
#include "framework/assets/AssetBoundleManager.h"

#include <algorithm>

#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetBundleWebRequest.h"
#include "engine/assets/AssetFormats.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Memory.h"
#include "engine/scene/TypeRegistry.h"

namespace TOOLS {

ENGINE_DEFINE_COMPONENT(AssetBoundleManager)

namespace {

constexpr const char* kToolsAssets = "toolsassets";

// A listed entry path reduced to its asset name: no folder, no kind extension.
std::string ReducedName(const std::string& listedPath) {
    if (const auto match = Engine::AssetFormats::Classify(listedPath)) {
        return match->assetName;
    }
    // Without a slash, find_last_of returns npos, and npos + 1 wraps to 0, so the whole path is
    // kept. An unclassified "ui/a.b.c" becomes "a.b.c" and then "a.b"; a name like ".x" comes out
    // empty, which the callers skip.
    std::string base = listedPath.substr(listedPath.find_last_of('/') + 1);
    const std::size_t dot = base.find_last_of('.');
    return dot == std::string::npos ? base : base.substr(0, dot);
}

}  // namespace

void AssetBoundleManager::InitToolsAsset(std::function<void()> action,
                                         std::function<void(const std::string& what)> failed) {
    StartCoroutine(Boot(std::move(action), std::move(failed)));
}

Engine::Routine AssetBoundleManager::Boot(std::function<void()> action,
                                          std::function<void(const std::string& what)> failed) {
    // Set by the manifest's continuation, which runs inside the wait below.
    const auto manifestRead = std::make_shared<bool>(false);
    // A named routine, not a temporary, lives across the wait: g++ 12 destroys the
    // temporaries of a co_await expression twice.
    Engine::Routine manifest = LoadManifestFile([manifestRead] { *manifestRead = true; });
    co_await std::move(manifest);
    // LoadManifestFile returns no result and skips its continuation when the download or the
    // bundle fails, so a flag still false is how Boot learns of the failure.
    if (!*manifestRead) {
        if (failed) {
            failed("the bundle manifest \"" + GetPlatformName() + "\" cannot be read");
        }
        co_return;
    }
    const auto toolsRead = std::make_shared<bool>(false);
    // This load is synchronous: the handler has run, or has been passed over, by the time the call
    // returns, so toolsRead can be tested right after it.
    LoadAssetBoundle(kToolsAssets,
                     [this, action, toolsRead](std::shared_ptr<Engine::AssetBundle> ab) {
                         // The line for an unreadable bundle is written already; the boot stops
                         // here, as nothing can be shown without the form templates.
                         if (!ab) {
                             return;
                         }
                         *toolsRead = true;
                         // The returned list is dropped because the call is made for its side
                         // effect: it fills the asset table, so that the templates can be found
                         // later by name alone.
                         LoadAssets<Engine::Template>(kToolsAssets, true);
                         if (action) {
                             action();
                         }
                     });
    // A tools bundle that was in the cache already has no handler call, as before.
    if (!*toolsRead && !CachedBundle(kToolsAssets) && failed) {
        failed(std::string("the bundle \"") + kToolsAssets + "\" cannot be read");
    }
}

Engine::Routine AssetBoundleManager::LoadManifestFile(std::function<void()> action) {
    const std::string platformName = GetPlatformName();
    // The manifest lives in a bundle named after the platform, so on Linux the path is the
    // streaming assets folder followed by "/Linux".
    auto request = Engine::AssetBundleWebRequest::Get(Engine::Application::streamingAssetsPath() +
                                                      "/" + platformName);
    co_await request;
    // Progress short of 1 after the wait means that the download did not complete; the routine
    // then ends without calling action.
    if (request->downloadProgress() < 1.0f) {
        co_return;
    }
    std::shared_ptr<Engine::AssetBundle> bundle = request->assetBundle();
    if (!bundle) {
        Engine::Log::Error("The AssetBundleManifest named " + platformName + " is NULL!");
        co_return;
    }
    abManifest = bundle->LoadAsset<Engine::AssetBundleManifest>("AssetBundleManifest");
    if (action) {
        action();
    }
}

std::optional<std::vector<std::string>> AssetBoundleManager::GetDependencies(
    const std::string& abName) {
    // nullopt stands for a missing manifest or an empty name, so LoadManifestFile has to have
    // succeeded before this is asked.
    if (!abManifest || abName.empty()) {
        Engine::Log::Error("The assetboundle named " + abName + " is NULL or EMPTY");
        return std::nullopt;
    }
    return abManifest->GetAllDependencies(abName);
}

// emplace leaves an existing entry alone, so the first bundle stored under a name stays. A null
// bundle is stored as well, and marks a file that could not be read.
void AssetBoundleManager::AddBundle(const std::string& abName,
                                    std::shared_ptr<Engine::AssetBundle> bundle) {
    assetBoundleCache.emplace(abName, std::move(bundle));
}

void AssetBoundleManager::LoadAssetBoundle(const std::string& abName,
                                           LoadABCompleteDelegate handler) {
    if (abName.empty()) {
        Engine::Log::Error("The name of assetboundle is NULL or EMPTY!");
        return;
    }
    // A null entry counts as present too, so an unreadable file is tried once. The handler is not
    // called on this path; a caller that needs the bundle can ask CachedBundle.
    if (assetBoundleCache.count(abName) != 0) {
        return;
    }
    std::shared_ptr<Engine::AssetBundle> bundle =
        Engine::AssetBundle::LoadFromStreamingAssets(abName);
    if (!bundle) {
        Engine::Log::Error("The assetboundle named " + abName + " is NULL!");
    }
    // Stored before the handler runs, because a handler such as Boot's takes assets from the
    // bundle by name at once. The handler also gets the null of a failed load and has to test for
    // it.
    AddBundle(abName, bundle);
    if (handler) {
        handler(bundle);
    }
}

// The strings and the handler are taken by value because the coroutine uses them after its wait,
// when a caller's temporaries may be gone.
Engine::Routine AssetBoundleManager::LoadAssetBoundleAsync(std::string abName,
                                                           LoadABCompleteDelegate handler) {
    if (abName.empty()) {
        Engine::Log::Error("The name of assetboundle is NULL or EMPTY!");
        co_return;
    }
    if (assetBoundleCache.count(abName) != 0) {
        co_return;
    }
    // A second load of a bundle that is being opened waits for the same request instead of
    // opening the file again, and ends like a load of a cached bundle. Should the first load's
    // routine have ended meanwhile (its component destroyed), the second one finishes the load.
    auto inFlight = loadsInFlight.find(abName);
    // Recorded before the emplace below, since afterwards the map would hold an entry for either
    // load. It decides after the wait whether a bundle found in the cache still goes to the
    // handler.
    const bool first = inFlight == loadsInFlight.end();
    std::shared_ptr<Engine::AssetBundleCreateRequest> request =
        first ? Engine::AssetBundle::LoadFromStreamingAssetsAsync(abName) : inFlight->second;
    if (first) {
        loadsInFlight.emplace(abName, request);
    }
    co_await request;
    // Two loads can resume from the same request. The first to get here removes the entry, and the
    // other finds none; comparing the request keeps a routine from removing an entry that is not
    // its own.
    if (auto it = loadsInFlight.find(abName); it != loadsInFlight.end() && it->second == request) {
        loadsInFlight.erase(it);
    }
    std::shared_ptr<Engine::AssetBundle> bundle = request->assetBundle();
    // The cache is looked up again because it can change during the wait. Say a synchronous load
    // of "ui" stores bundle A while this first load is opening B: B is unloaded, A stays in the
    // cache, and the handler receives A. A second load in that place ends without calling its
    // handler.
    if (auto cached = assetBoundleCache.find(abName); cached != assetBoundleCache.end()) {
        if (!first) {
            co_return;
        }
        // A synchronous load of the same name finished first; its bundle stays.
        if (bundle && bundle != cached->second) {
            bundle->Unload(false);
        }
        bundle = cached->second;
    } else {
        if (!bundle) {
            Engine::Log::Error("The assetboundle named " + abName + " is NULL!");
        }
        AddBundle(abName, bundle);
    }
    if (handler) {
        handler(bundle);
    }
}

// abName is used for the error line only. The bundle is not added to the cache, so LoadAsset
// cannot find it by that name, and the handler runs only when a bundle was read.
Engine::Routine AssetBoundleManager::LoadAssetBundleWebRequest(std::string url, std::string abName,
                                                               LoadABCompleteDelegate handler) {
    auto request = Engine::AssetBundleWebRequest::Get(url);
    co_await request;
    if (request->downloadProgress() < 1.0f) {
        co_return;
    }
    if (std::shared_ptr<Engine::AssetBundle> bundle = request->assetBundle()) {
        if (handler) {
            handler(bundle);
        }
    } else {
        Engine::Log::Error("The assetboundle named " + abName + " is NULL! URL = \"" + url + "\"");
    }
}

// A linear search, because the tables sit in a vector whose order LoadCached depends on. The
// returned pointer is good only until TableOf adds another table.
AssetBoundleManager::AssetTable* AssetBoundleManager::FindTable(const std::string& abName) {
    auto it = std::find_if(assetHtCache.begin(), assetHtCache.end(),
                           [&](const auto& entry) { return entry.first == abName; });
    return it == assetHtCache.end() ? nullptr : &it->second;
}

AssetBoundleManager::AssetTable& AssetBoundleManager::TableOf(const std::string& abName) {
    if (AssetTable* table = FindTable(abName)) {
        return *table;
    }
    // Appending may reallocate the vector, so a reference or pointer to another bundle's table
    // must not be held across a call to TableOf.
    assetHtCache.emplace_back(abName, AssetTable{});
    return assetHtCache.back().second;
}

void AssetBoundleManager::CacheAsset(AssetTable& table, const std::string& abName,
                                     const std::string& assetName,
                                     const std::shared_ptr<Engine::Asset>& asset) {
    // An asset cached earlier under the name is never replaced. Caching the same object again is
    // silent; only a different object under a taken name logs the error.
    const auto [it, added] = table.emplace(assetName, asset);
    if (!added && it->second != asset) {
        Engine::Log::Error("The asset named \"" + assetName +
                           "\" is cached already for the assetboundle named \"" + abName +
                           "\"; the first one is kept");
    }
}

std::shared_ptr<Engine::Asset> AssetBoundleManager::LoadFromBundle(const std::string& abName,
                                                                   const std::string& assetName,
                                                                   bool isCache, const char* kind) {
    if (abName.empty() || assetName.empty()) {
        Engine::Log::Error("AbName or/and AssetName is NULL or EMPTY!");
        return nullptr;
    }
    // The table is made even if the bundle turns out not to be loaded, and this fixes the bundle's
    // place in the order LoadCached searches.
    AssetTable& table = TableOf(abName);
    if (auto cached = table.find(assetName); cached != table.end()) {
        // An empty kind accepts any asset. A name cached as one kind and asked for as another
        // gives null without a look into the bundle, as a table has one slot per name. The
        // std::string makes this a comparison of text, not of pointers.
        const bool matches = *kind == '\0' || cached->second->kind() == std::string(kind);
        return matches ? cached->second : nullptr;
    }
    auto bundle = assetBoundleCache.find(abName);
    if (bundle == assetBoundleCache.end()) {
        Engine::Log::Error("The assetboundle named \"" + abName + "\" is not loaded!");
        return nullptr;
    }
    // A bundle stored as null ends like an asset that the bundle lacks: an error line and a null
    // result.
    std::shared_ptr<Engine::Asset> asset =
        bundle->second ? bundle->second->LoadAsset(assetName, kind) : nullptr;
    if (!asset) {
        Engine::Log::Error("The asset named \"" + assetName + "\" is NULL!");
    } else if (isCache) {
        CacheAsset(table, abName, assetName, asset);
    }
    return asset;
}

std::shared_ptr<Engine::Asset> AssetBoundleManager::LoadCached(const std::string& assetName) {
    // The first table that holds the name wins. If "ui" was named before "shop" and both tables
    // hold "icon", the one from "ui" is returned; its type is checked only by the cast in the
    // typed LoadAsset.
    for (const auto& [abName, table] : assetHtCache) {
        if (auto found = table.find(assetName); found != table.end()) {
            return found->second;
        }
    }
    Engine::Log::Error("The asset named \"" + assetName + "\" is not loaded!");
    return nullptr;
}

std::optional<std::vector<std::shared_ptr<Engine::Asset>>> AssetBoundleManager::LoadAll(
    const std::string& abName, bool isCache, const char* kind) {
    if (abName.empty()) {
        Engine::Log::Error("AbName is NULL or EMPTY!");
        return std::nullopt;
    }
    auto bundle = assetBoundleCache.find(abName);
    if (bundle == assetBoundleCache.end()) {
        Engine::Log::Error("The assetboundle named \"" + abName + "\" is not loaded!");
        return std::nullopt;
    }
    AssetTable& table = TableOf(abName);
    std::vector<std::shared_ptr<Engine::Asset>> out;
    // An unreadable bundle gives an empty list, while nullopt is kept for an empty name or a
    // bundle that was never loaded.
    if (!bundle->second) {
        return out;
    }
    for (const std::string& listed : bundle->second->GetAllAssetNames()) {
        const std::string name = ReducedName(listed);
        if (name.empty()) {
            continue;
        }
        std::shared_ptr<Engine::Asset> asset = bundle->second->LoadAsset(name, kind);
        // An entry that yields nothing for this kind is passed over without an error line, unlike
        // in LoadFromBundle, because the loop tries every listed name.
        if (!asset) {
            continue;
        }
        // Caching has to come before the push_back, which moves the pointer out of asset.
        if (isCache) {
            CacheAsset(table, abName, name, asset);
        }
        out.push_back(std::move(asset));
    }
    return out;
}

void AssetBoundleManager::UnloadAsset(const std::string& abName, bool unloadAllLoadedObjects) {
    auto bundle = assetBoundleCache.find(abName);
    AssetTable* table = FindTable(abName);
    if (bundle == assetBoundleCache.end() || !table) {
        return;
    }
    if (!bundle->second) {
        return;
    }
    // The keys are worked out as in LoadAll, from the listed paths through ReducedName, and the
    // list is read before the bundle is unloaded.
    for (const std::string& listed : bundle->second->GetAllAssetNames()) {
        const std::string name = ReducedName(listed);
        if (!name.empty()) {
            table->erase(name);
        }
    }
    bundle->second->Unload(unloadAllLoadedObjects);
}

void AssetBoundleManager::UnloadAssets(const std::vector<std::string>& abNames,
                                       bool unloadAllLoadedObjects, bool unloadUnused) {
    // The order matters: the tables drop their references first, so that they no longer hold these
    // assets when UnloadUnusedAssets looks for unused ones. The memory release comes last and runs
    // whatever the flags are.
    for (const std::string& name : abNames) {
        UnloadAsset(name, unloadAllLoadedObjects);
    }
    if (unloadUnused) {
        Engine::Resources::UnloadUnusedAssets();
    }
    Engine::Memory::ReleaseUnused();
}

std::string AssetBoundleManager::GetPlatformName() {
    switch (Engine::Application::platform()) {
        case Engine::RuntimePlatform::WindowsPlayer:
        case Engine::RuntimePlatform::WindowsEditor:
            return "Windows";
        case Engine::RuntimePlatform::IPhonePlayer:
            return "IPhone";
        case Engine::RuntimePlatform::Android:
            return "Android";
        case Engine::RuntimePlatform::LinuxPlayer:
            return "Linux";
    }
    // A platform outside the cases gives an empty name, which LoadManifestFile would use as it
    // stands.
    return "";
}

std::string AssetBoundleManager::GetWWWPath() {
    const std::string platformName = GetPlatformName();
    switch (Engine::Application::platform()) {
        case Engine::RuntimePlatform::WindowsPlayer:
        case Engine::RuntimePlatform::WindowsEditor:
        case Engine::RuntimePlatform::LinuxPlayer:
            return "file://" + Engine::Application::streamingAssetsPath() + "/" + platformName;
        case Engine::RuntimePlatform::IPhonePlayer:
            return Engine::Application::persistentDataPath() + "/" + platformName + "/Raw/";
        case Engine::RuntimePlatform::Android:
            return "jar:file://" + Engine::Application::persistentDataPath() + "/" + platformName;
    }
    return "";
}

std::shared_ptr<Engine::AssetBundle> AssetBoundleManager::CachedBundle(
    const std::string& abName) const {
    auto it = assetBoundleCache.find(abName);
    // Null has two meanings here, a name never loaded and a file that could not be read;
    // IsBundleCached tells them apart, being true for the second.
    return it == assetBoundleCache.end() ? nullptr : it->second;
}

bool AssetBoundleManager::IsBundleCached(const std::string& abName) const {
    return assetBoundleCache.count(abName) != 0;
}

}  // namespace TOOLS
