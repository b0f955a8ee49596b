/*
 * Finishes resource loads that missed the cache and makes scene objects from templates.
 * LoadResource hands what it read to Loaded, which logs a miss or keeps the resource by path, and
 * LoadAsset instantiates the template it gets back.
 */
#include "framework/assets/ResourcesManager.h"

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

namespace TOOLS {

ENGINE_DEFINE_COMPONENT(ResourcesManager)

std::shared_ptr<Engine::Asset> ResourcesManager::Loaded(const std::string& path, bool isCache,
                                                        std::shared_ptr<Engine::Asset> resource) {
    // A miss is not remembered, so the same path is read and logged again at the next request.
    if (!resource) {
        Engine::Log::Error(std::string(kTypeName) +
                           "/GetInstance()/TResource not found,please check it. Path=" + path);
    } else if (isCache) {
        ht.emplace(path, resource);
    }
    return resource;
}

Engine::Handle<Engine::GameObject> ResourcesManager::LoadAsset(const std::string& path,
                                                               bool isCache) {
    Engine::Handle<Engine::GameObject> instance;
    if (std::shared_ptr<Engine::Template> source = LoadResource<Engine::Template>(path, isCache)) {
        instance = Engine::GameObject::Instantiate(source);
    }
    // A path with no resource writes two error lines, the one from Loaded and this one.
    if (!instance) {
        Engine::Log::Error(std::string(kTypeName) +
                           "/LoadAsset()/clone asset fail,please check it. Path=" + path);
    }
    return instance;
}

}  // namespace TOOLS
