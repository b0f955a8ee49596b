#include "framework/messaging/CallbackUpdater.h"

#include "engine/core/Log.h"
#include "engine/scene/TypeRegistry.h"

namespace TOOLS {

ENGINE_DEFINE_COMPONENT(CallbackUpdater)

void CallbackUpdater::AddCallback(std::function<void()> action) {
    std::lock_guard lock(actionsLock_);
    actions.push_back(std::move(action));
    pending_.store(actions.size(), std::memory_order_release);
}

void CallbackUpdater::Update() {
    if (pending_.load(std::memory_order_acquire) == 0) {
        return;
    }
    // The lock is held while the actions run, so another thread's AddCallback waits and lands
    // in the next frame. The batch is taken out of the queue first, so an action that queues
    // more work on this updater cannot disturb the walk.
    std::lock_guard lock(actionsLock_);
    std::vector<std::function<void()>> batch;
    batch.swap(actions);
    pending_.store(0, std::memory_order_release);
    for (std::size_t i = 0; i < batch.size(); ++i) {
        if (!batch[i]) {
            continue;
        }
        try {
            batch[i]();
        } catch (const std::exception& e) {
            // The failed action is dropped; the ones after it wait for the next frame.
            Engine::Log::Error(std::string("A queued action failed: ") + e.what());
            actions.insert(actions.begin(), batch.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                           batch.end());
            pending_.store(actions.size(), std::memory_order_release);
            return;
        }
    }
}

}  // namespace TOOLS
