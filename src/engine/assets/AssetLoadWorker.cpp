/*
 * Runs queued jobs one at a time, either on a lazily started thread or on the caller's thread at a
 * frame start. Enqueue and the running side share jobs_, busy_ and stopping_ under mutex_; wake_
 * announces work and idle_ announces that none is left. Jobs run with the mutex released, so a job
 * may queue another.
 */
#include "engine/assets/AssetLoadWorker.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"

namespace Engine {

namespace {
AssetLoadWorker* current = nullptr;
}

AssetLoadWorker::AssetLoadWorker() {
    // A second one (made by a second run, which then refuses to start) takes nothing over.
    if (!current) {
        current = this;
    }
}

// Jobs still queued are dropped without running, while one already running is waited for by the
// join. Setting stopping_ under the lock keeps the thread from missing it between its test and its
// sleep.
AssetLoadWorker::~AssetLoadWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
    if (current == this) {
        current = nullptr;
    }
}

AssetLoadWorker& AssetLoadWorker::Current() {
    if (!current) {
        throw std::logic_error("No asset loader is running");
    }
    return *current;
}

void AssetLoadWorker::Enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (threadless_) {
            return;
        }
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { Run(); });
        }
    }
    wake_.notify_one();
}

void AssetLoadWorker::BeginFrame() {
    if (frameSynchronous_ || threadless_) {
        WaitIdle();
    }
}

// Must not be called from a job on the loader thread: busy_ stays true until that job returns, so
// the wait would not end.
void AssetLoadWorker::WaitIdle() {
    if (threadless_) {
        RunQueuedHere();
        return;
    }
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void AssetLoadWorker::SetFrameSynchronous(bool synchronous) {
    frameSynchronous_ = synchronous;
}

void AssetLoadWorker::SetThreadless(bool threadless) {
    threadless_ = threadless;
}

void AssetLoadWorker::RunQueuedHere() {
    // Jobs a job queues run in this round too, as the thread would run them before going idle.
    for (;;) {
        std::function<void()> job;
        {
            std::lock_guard lock(mutex_);
            if (jobs_.empty()) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error(std::string("A background load failed: ") + e.what());
        }
    }
}

void AssetLoadWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) {
            break;
        }
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set before the lock is released; otherwise WaitIdle could see an empty queue and return
        // while this job is still running.
        busy_ = true;
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error(std::string("A background load failed: ") + e.what());
        }
        lock.lock();
        busy_ = false;
        // A job may have queued more, so waiters are woken only once the queue is really empty.
        if (jobs_.empty()) {
            idle_.notify_all();
        }
    }
    busy_ = false;
    idle_.notify_all();
}

}  // namespace Engine
