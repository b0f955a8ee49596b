/*
 * Turns a kind and a relative path into a shared asset, reading the file only when memory has no
 * entry for that pair. A request is first reduced to a clean relative path, then looked up among
 * the engine's own assets, then among files loaded earlier, and only then tried on disk with the
 * extensions registered for the kind. Both maps live in one process-wide cache behind one mutex,
 * which is released while files are read and decoded.
 */
#include "engine/assets/Resources.h"

#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetFormats.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

// Both maps are keyed by kind and then path, so one path can hold an asset of each kind. The mutex
// guards both.
struct Cache {
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<Asset>> assets;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<Asset>> builtins;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// In one read of the file's size: libc++ copies a stream buffer into a string stream a
// character at a time, which the browser build's first start spent 60 ms on.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    // Opening at the end makes tellg give the file's size. An empty file yields an empty string,
    // not none.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return std::nullopt;
    }
    const std::streamoff size = in.tellg();
    if (size < 0 || !in.seekg(0)) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), size)) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

// Splits at slashes and drops empty and "." parts, so "a//./b/" becomes "a/b" and both spellings
// share a cache key. A ".." part is refused even where it would stay inside, as in "a/../b".
std::optional<std::string> Resources::SafeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\' ||
        path.find(':') != std::string::npos || path.find('\\') != std::string::npos) {
        return std::nullopt;
    }
    std::string out;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            return std::nullopt;
        }
        if (!part.empty() && part != ".") {
            if (!out.empty()) {
                out += '/';
            }
            out += part;
        }
        start = end + 1;
    }
    if (out.empty()) {
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> Resources::ReadFile(const std::string& relativePath) {
    const auto safe = SafeRelativePath(relativePath);
    if (!safe) {
        return std::nullopt;
    }
    return ReadWholeFile(Application::resourcesPath() + "/" + *safe);
}

std::shared_ptr<Asset> Resources::Load(const std::string& kind, const std::string& path) {
    const auto safe = SafeRelativePath(path);
    if (!safe) {
        return nullptr;
    }
    Cache& cache = TheCache();
    {
        std::lock_guard lock(cache.mutex);
        if (auto it = cache.builtins.find({kind, *safe}); it != cache.builtins.end()) {
            return it->second;
        }
        auto it = cache.assets.find({kind, *safe});
        if (it != cache.assets.end()) {
            return it->second;
        }
    }
    const std::string base = Application::resourcesPath() + "/" + *safe;
    for (const std::string& extension : AssetFormats::ExtensionsOf(kind)) {
        std::optional<std::string> bytes = ReadWholeFile(base + extension);
        if (!bytes) {
            continue;
        }
        const std::string file = base + extension;
        AssetSource source;
        // Without a slash find_last_of gives npos, and adding 1 wraps to 0, so "star" stays whole
        // while "ui/star" gives "star".
        source.name = safe->substr(safe->find_last_of('/') + 1);
        source.path = file;
        source.bytes = std::move(*bytes);
        source.companion = [file](const std::string& suffix) {
            return ReadWholeFile(file + suffix);
        };
        std::string error;
        std::shared_ptr<Asset> asset = AssetFormats::Decode(kind, source, error);
        // A file that exists but does not decode ends the search; later extensions are not tried.
        // The failure is not cached, so the next Load reads the file again.
        if (!asset) {
            Log::Error("Resource " + file + " cannot be read: " + error);
            return nullptr;
        }
        std::lock_guard lock(cache.mutex);
        cache.assets[{kind, *safe}] = asset;
        return asset;
    }
    return nullptr;
}

// Replaces an earlier entry of the same kind and path. The path is stored as given while Load
// looks up the cleaned form, so pass it already clean.
void Resources::AddBuiltin(const std::string& kind, const std::string& path,
                           std::shared_ptr<Asset> asset) {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    cache.builtins[{kind, path}] = std::move(asset);
}

void Resources::UnloadUnusedAssets() {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    // A count of 1 means the cache holds the last reference.
    std::erase_if(cache.assets, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void Resources::ClearCache() {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    cache.assets.clear();
}

}  // namespace Engine
