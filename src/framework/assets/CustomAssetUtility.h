#pragma once

#include <memory>
#include <string>

#include "engine/assets/Resources.h"

namespace TOOLS {

// Settings assets compiled into the game: each is the built-in resource named after its class.
class CustomAssetUtility {
public:
    CustomAssetUtility() = delete;

    // The resource whose path is T's class name without its namespace (T::kTypeName is the
    // qualified name, "Game.ATAdIDSetting" → "ATAdIDSetting"), or none; nothing is logged.
    template <class T>
    static std::shared_ptr<T> CreateScriptableAsset() {
        return Engine::Resources::Load<T>(ClassNameWithoutNamespace(T::kTypeName));
    }

    static std::string ClassNameWithoutNamespace(const std::string& qualifiedName);
};

}  // namespace TOOLS
