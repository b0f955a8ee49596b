#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/LifeToken.h"

namespace TOOLS {

// Where a single-instance manager publishes its instance for the lock-free first test of
// GetInstance. The instance is stored before its life token and read after it, so a live token
// always comes with its own instance; tokens of earlier instances stay allocated, so a reader
// never touches a freed one. Stores happen under the manager's lock.
template <class T>
class InstanceSlot {
public:
    Engine::Handle<T> Existing() const {
        Engine::LifeToken* token = token_.load(std::memory_order_acquire);
        T* instance = instance_.load(std::memory_order_acquire);
        if (token && instance && token->alive.load(std::memory_order_acquire)) {
            return Engine::Handle<T>(instance);
        }
        return {};
    }

    void Store(const Engine::Handle<T>& made) {
        kept_.push_back(made.token());
        instance_.store(made.Get(), std::memory_order_release);
        token_.store(made.token().get(), std::memory_order_release);
    }

private:
    std::atomic<T*> instance_{nullptr};
    std::atomic<Engine::LifeToken*> token_{nullptr};
    std::vector<std::shared_ptr<Engine::LifeToken>> kept_;
};

}  // namespace TOOLS
