#pragma once

#include <mutex>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "framework/InstanceSlot.h"
#include "framework/ManagerGroup.h"

namespace TOOLS {

// Base of a single-instance manager that is one more component of "_ManagerGroup". The order in
// which managers are first asked for is the order of their components there.
template <class T>
class SingletonGroupMB : public Engine::Component {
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
        Engine::Handle<Engine::GameObject> group = ManagerGroup::Container();
        Engine::Handle<T> made = group->template AddComponent<T>();
        _instance.Store(made);
        return made;
    }

private:
    static inline std::recursive_mutex _lock;
    static inline InstanceSlot<T> _instance;
};

}  // namespace TOOLS
