#pragma once

#include <mutex>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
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
