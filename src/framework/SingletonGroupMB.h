#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/ManagerGroup.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace TOOLS {

// Base of a single-instance manager that is one more component of "_ManagerGroup". The order in
// which managers are first asked for is the order of their components there.
template <class T>
class SingletonGroupMB : public Engine::Component {
public:
    static Engine::Handle<T> GetInstance();

private:
    static Engine::Handle<T> Existing();

    static inline std::recursive_mutex _lock;
    // Published as in SingletonBaseMB: instance stored before its token, read after it.
    static inline std::atomic<T*> _instance{nullptr};
    static inline std::atomic<Engine::LifeToken*> instanceToken{nullptr};
    static inline std::vector<std::shared_ptr<Engine::LifeToken>> keptTokens;
};

template <class T>
Engine::Handle<T> SingletonGroupMB<T>::Existing() {
    Engine::LifeToken* token = instanceToken.load(std::memory_order_acquire);
    T* instance = _instance.load(std::memory_order_acquire);
    if (token && instance && token->alive.load(std::memory_order_acquire)) {
        return Engine::Handle<T>(instance);
    }
    return {};
}

template <class T>
Engine::Handle<T> SingletonGroupMB<T>::GetInstance() {
    if (Engine::Handle<T> existing = Existing()) {
        return existing;
    }
    std::lock_guard lock(_lock);
    if (Engine::Handle<T> existing = Existing()) {
        return existing;
    }
    Engine::Handle<Engine::GameObject> group = ManagerGroup::Container();
    Engine::Handle<T> made = group->template AddComponent<T>();
    keptTokens.push_back(made.token());
    _instance.store(made.Get(), std::memory_order_release);
    instanceToken.store(made.token().get(), std::memory_order_release);
    return made;
}

}  // namespace TOOLS
