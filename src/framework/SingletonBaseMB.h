#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace TOOLS {

// Base of a single-instance manager that lives on a scene object of its own, named "_" and the
// manager's qualified type name, kept across scene loads. GetInstance makes it on first use and
// again after it was destroyed; it never adopts a T that a scene holds.
template <class T>
class SingletonBaseMB : public Engine::Component {
public:
    static Engine::Handle<T> GetInstance();

protected:
    // A manager that needs its own creation hook overrides this and still marks its object.
    void Awake() override {
        Engine::GameObject::DontDestroyOnLoad(Engine::MakeHandle(&gameObject()));
    }

private:
    static Engine::Handle<T> Existing();
    static void Store(const Engine::Handle<T>& made);

    static inline std::recursive_mutex _lock;
    // The instance and its life token, published for the lock-free first test: the instance is
    // stored before its token and read after it, so a live token always comes with its instance.
    static inline std::atomic<T*> _instance{nullptr};
    static inline std::atomic<Engine::LifeToken*> instanceToken{nullptr};
    // Tokens of earlier instances stay allocated, so a reader never touches a freed one.
    static inline std::vector<std::shared_ptr<Engine::LifeToken>> keptTokens;
};

template <class T>
Engine::Handle<T> SingletonBaseMB<T>::Existing() {
    Engine::LifeToken* token = instanceToken.load(std::memory_order_acquire);
    T* instance = _instance.load(std::memory_order_acquire);
    if (token && instance && token->alive.load(std::memory_order_acquire)) {
        return Engine::Handle<T>(instance);
    }
    return {};
}

template <class T>
void SingletonBaseMB<T>::Store(const Engine::Handle<T>& made) {
    keptTokens.push_back(made.token());
    _instance.store(made.Get(), std::memory_order_release);
    instanceToken.store(made.token().get(), std::memory_order_release);
}

template <class T>
Engine::Handle<T> SingletonBaseMB<T>::GetInstance() {
    if (Engine::Handle<T> existing = Existing()) {
        return existing;
    }
    std::lock_guard lock(_lock);
    if (Engine::Handle<T> existing = Existing()) {
        return existing;
    }
    Engine::Handle<Engine::GameObject> object =
        Engine::GameObject::Create(std::string("_") + T::kTypeName);
    Engine::Handle<T> made = object->template AddComponent<T>();
    Store(made);
    return made;
}

}  // namespace TOOLS
