#pragma once

#include <mutex>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "framework/InstanceSlot.h"

namespace TOOLS {

// Base of a single-instance manager that lives on a scene object of its own, named "_" and the
// manager's qualified type name, kept across scene loads. GetInstance makes it on first use and
// again after it was destroyed; it never adopts a T that a scene holds.
template <class T>
class SingletonBaseMB : public Engine::Component {
public:
    static Engine::Handle<T> GetInstance() {
        if (Engine::Handle<T> existing = _instance.Existing()) {
            return existing;
        }
        // Objects are made on the main thread only: a listener of the advertising SDK that asks
        // on its own thread gets the manager there is, or none, and never makes one while the
        // main thread runs the scene.
        const Engine::Runtime* runtime = Engine::Runtime::TryCurrent();
        if (!runtime || !runtime->IsMainThread()) {
            return {};
        }
        std::lock_guard lock(_lock);
        if (Engine::Handle<T> existing = _instance.Existing()) {
            return existing;
        }
        Engine::Handle<Engine::GameObject> object =
            Engine::GameObject::Create(std::string("_") + T::kTypeName);
        Engine::Handle<T> made = object->template AddComponent<T>();
        _instance.Store(made);
        return made;
    }

protected:
    // A manager that needs its own creation hook overrides this and still marks its object.
    void Awake() override {
        Engine::GameObject::DontDestroyOnLoad(Engine::MakeHandle(&gameObject()));
    }

private:
    static inline std::recursive_mutex _lock;
    static inline InstanceSlot<T> _instance;
};

}  // namespace TOOLS
