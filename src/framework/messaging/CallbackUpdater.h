#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/scene/Component.h"

namespace TOOLS {

// The bridge from other threads to the main thread: any thread queues parameterless actions;
// once per frame, while the component is enabled and active, the main thread runs them in the
// order they were added. Actions queued while the queue runs (from any thread) run next frame.
class CallbackUpdater : public Engine::Component {
    ENGINE_COMPONENT(CallbackUpdater, Engine::Component, "TOOLS.CallbackUpdater")

public:
    // Empty actions are accepted and skipped when the queue runs.
    void AddCallback(std::function<void()> action);
    std::size_t pendingCount() const { return pending_.load(std::memory_order_acquire); }

protected:
    void Update() override;

private:
    std::recursive_mutex actionsLock_;
    std::vector<std::function<void()>> actions;
    // The length of the queue, read without the lock so an empty queue costs no locking.
    std::atomic<std::size_t> pending_{0};
};

}  // namespace TOOLS
