#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/assets/fwd.h"

namespace Engine {

// The built-in resources: files under the content folder's "Resources/", loaded by path (without
// extension) and kind, and kept for the run once loaded. Paths that would leave the folder
// ("..", absolute paths) find nothing.
class Resources {
public:
    static std::shared_ptr<Asset> Load(const std::string& kind, const std::string& path);
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(Load(T::kAssetKind, path));
    }
    // Makes an asset the engine builds itself loadable by path like a file (a file of that path
    // is then not looked at). Built-in assets stay for the whole process.
    static void AddBuiltin(const std::string& kind, const std::string& path,
                           std::shared_ptr<Asset> asset);
    // The text of a file below Resources/ by its path with extension.
    static std::optional<std::string> ReadFile(const std::string& relativePath);
    // Drops the cached resources that nobody else holds.
    static void UnloadUnusedAssets();
    static void ClearCache();

    // The safe form of a relative path, or none when it is empty, absolute or climbs out.
    static std::optional<std::string> SafeRelativePath(const std::string& path);
};

}  // namespace Engine
