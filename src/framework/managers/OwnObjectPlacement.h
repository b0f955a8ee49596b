#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"

namespace TOOLS {

// Puts a new single-instance manager on a scene object of its own, named "_" and the manager's
// qualified type name (SingletonBaseMB).
class OwnObjectPlacement {
public:
    OwnObjectPlacement() = delete;

    template <class T>
    static Engine::Handle<T> Place() {
        const Engine::Handle<Engine::GameObject> object =
            Engine::GameObject::Create(std::string("_") + T::kTypeName);
        return object->template AddComponent<T>();
    }
};

}  // namespace TOOLS
