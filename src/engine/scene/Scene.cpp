/*
 * Copies the raw root pointers into handles, keeping their order.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"

namespace Engine {

std::vector<Handle<GameObject>> Scene::GetRootGameObjects() const {
    return {roots_.begin(), roots_.end()};
}

}  // namespace Engine
