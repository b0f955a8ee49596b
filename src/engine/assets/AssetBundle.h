#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/fwd.h"

namespace Engine {

// A content archive: a zip file whose entries are assets, named by their file name without
// folder and kind extension. Entries are read by name into memory and decoded through
// AssetFormats; nothing is ever extracted to disk. An asset taken out stays the same object for
// as long as anyone holds it.
class AssetBundle {
public:
    // Entries larger than this (uncompressed) are refused: a content archive never needs them,
    // and a hostile one must not make the game allocate without bound.
    static constexpr std::uint64_t kMaxEntryBytes = 64ull * 1024 * 1024;
    // The entry that makes a bundle the manifest bundle.
    static constexpr const char* kManifestEntry = "AssetBundleManifest.json";

    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // Opens the archive at path. None, silently, when there is no such file; none with one
    // error line when the file is not a readable zip archive.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);
    // Opens an archive held in memory (a fetched file); label names it in messages.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes, const std::string& label);
    // Opens the archive on the loader thread; the request completes with the bundle or none.
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path);

    // The file of a bundle in the streaming-assets folder, or none (with an error line) when the
    // name is empty, has a path separator or is "..": a bundle name never leaves the folder.
    static std::optional<std::string> StreamingAssetsFile(const std::string& bundleName);
    static std::shared_ptr<AssetBundle> LoadFromStreamingAssets(const std::string& bundleName);
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromStreamingAssetsAsync(
        const std::string& bundleName);

    // The file name the bundle was opened from (or the label of a bundle from memory).
    const std::string& name() const { return name_; }
    // The entry paths of the assets, in lower case, in archive order.
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(const std::string& assetName) const;

    // The asset of the kind ("" for any kind) with the name, compared without regard to case;
    // none when there is none. An entry that cannot be read or decoded gives one error line.
    std::shared_ptr<Asset> LoadAsset(const std::string& assetName, const std::string& kind);
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& assetName) {
        if constexpr (std::is_same_v<T, Asset>) {
            return LoadAsset(assetName, "");
        } else {
            return std::dynamic_pointer_cast<T>(LoadAsset(assetName, T::kAssetKind));
        }
    }

    // Closes the archive. With unloadAllLoadedObjects the assets taken out of it are marked
    // destroyed; otherwise they stay usable for whoever holds them.
    void Unload(bool unloadAllLoadedObjects);
    bool unloaded() const;

private:
    struct Entry {
        std::uint64_t index = 0;
        std::string path;     // as stored in the archive
        std::string kind;     // empty for files that are no asset (".meta" companions)
        std::string name;     // the asset name
        std::string lowName;  // the asset name in lower case, for lookups
        std::uint64_t size = 0;
        bool listed = false;  // false for companions and for the second of two same-named assets
    };
    struct Archive;

    AssetBundle(std::string name, std::unique_ptr<Archive> archive);
    static std::shared_ptr<AssetBundle> Open(std::unique_ptr<Archive> archive,
                                             const std::string& name);
    void IndexEntries();
    std::optional<std::string> ReadEntry(const Entry& entry, std::string& error);
    std::shared_ptr<Asset> Decode(const Entry& entry);

    std::string name_;
    mutable std::mutex mutex_;
    std::unique_ptr<Archive> archive_;
    std::vector<Entry> entries_;
    std::map<std::string, std::size_t> byPath_;  // lower-case path → entry
    std::map<std::size_t, std::weak_ptr<Asset>> loaded_;
    // Entries that could not be read or decoded: reported once, then none without a word.
    std::set<std::size_t> broken_;
};

}  // namespace Engine
