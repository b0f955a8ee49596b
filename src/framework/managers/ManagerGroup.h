#pragma once

#include <mutex>

#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"

namespace TOOLS {

// Holds the one persistent object "_ManagerGroup" that carries every group manager as a
// component, and is the placement of SingletonGroupMB. Only its statics are used; nothing makes
// an instance of it.
class ManagerGroup {
public:
    static inline Engine::Handle<Engine::GameObject> _managerGroup;

    // Makes the container object (named and tagged "_ManagerGroup", kept across scene loads)
    // unless it exists.
    static void CreateManagerGroup();
    // The container, made first if needed; the test and the read happen under the lock.
    static Engine::Handle<Engine::GameObject> Container();
    // Adds a new T to the container: where SingletonGroupMB puts a manager.
    template <class T>
    static Engine::Handle<T> Place() {
        return Container()->template AddComponent<T>();
    }

private:
    static inline std::recursive_mutex _lock;
};

}  // namespace TOOLS
