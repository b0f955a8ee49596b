#pragma once

#include "engine/scene/GameObject.h"
#include "framework/managers/OwnObjectPlacement.h"
#include "framework/managers/SingletonBase.h"

namespace TOOLS {

// Base of a single-instance manager that lives on a scene object of its own, named "_" and the
// manager's qualified type name, kept across scene loads.
template <class T>
class SingletonBaseMB : public SingletonBase<T, OwnObjectPlacement> {
protected:
    // A manager that needs its own creation hook overrides this and still marks its object.
    void Awake() override {
        Engine::GameObject::DontDestroyOnLoad(Engine::MakeHandle(&this->gameObject()));
    }
};

}  // namespace TOOLS
