#pragma once

#include <mutex>
#include <type_traits>

#include "engine/scene/Component.h"
#include "engine/scene/Runtime.h"
#include "framework/managers/InstanceSlot.h"

namespace TOOLS {

// Base of the single-instance managers. GetInstance makes the manager on first use, and again
// after it was destroyed, where Placement puts it: Placement::Place<T>() adds a new T to a scene
// object and returns it. It never adopts a T that a scene holds.
template <class T, class Placement>
class SingletonBase : public Engine::Component {
public:
    static Engine::Handle<T> GetInstance() {
        static_assert(std::is_same_v<decltype(Placement::template Place<T>()), Engine::Handle<T>>,
                      "a placement's Place<T>() returns the new manager's handle");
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
        Engine::Handle<T> made = Placement::template Place<T>();
        _instance.Store(made);
        return made;
    }

private:
    static inline std::recursive_mutex _lock;
    static inline InstanceSlot<T> _instance;
};

}  // namespace TOOLS
