#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"
#include "engine/core/Handle.h"
#include "engine/scene/fwd.h"
#include "framework/managers/SingletonGroupMB.h"

namespace TOOLS {

// The built-in resources (files under Resources/) by path, with a cache of its own.
class ResourcesManager : public SingletonGroupMB<ResourcesManager> {
    ENGINE_COMPONENT(ResourcesManager, SingletonGroupMB<ResourcesManager>, "TOOLS.ResourcesManager")

public:
    // The resource at path as a T, or none (with an error line when there is none at all).
    template <class T>
    std::shared_ptr<T> LoadResource(const std::string& path, bool isCache) {
        if (auto cached = ht.find(path); cached != ht.end()) {
            return std::dynamic_pointer_cast<T>(cached->second);
        }
        return std::dynamic_pointer_cast<T>(
            Loaded(path, isCache, Engine::Resources::Load<T>(path)));
    }
    // A new instance of the template at path in the current scene, or none.
    Engine::Handle<Engine::GameObject> LoadAsset(const std::string& path, bool isCache);

private:
    std::shared_ptr<Engine::Asset> Loaded(const std::string& path, bool isCache,
                                          std::shared_ptr<Engine::Asset> resource);

    std::unordered_map<std::string, std::shared_ptr<Engine::Asset>> ht;
};

}  // namespace TOOLS
