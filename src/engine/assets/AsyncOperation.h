#pragma once

#include <atomic>

namespace Engine {

// Work that finishes later, often on another thread. A routine can wait for it; the wait is
// checked on the main thread once per frame, so its completion is always seen there.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool isDone() const { return done_.load(std::memory_order_acquire); }
    float progress() const { return progress_.load(std::memory_order_acquire); }

protected:
    void SetProgress(float p) { progress_.store(p, std::memory_order_release); }
    // Publishes everything the operation wrote before this call to the thread that sees isDone.
    void Complete() {
        progress_.store(1.0f, std::memory_order_release);
        done_.store(true, std::memory_order_release);
    }

private:
    std::atomic<bool> done_{false};
    std::atomic<float> progress_{0.0f};
};

}  // namespace Engine
