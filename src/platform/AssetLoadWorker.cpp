/*
 * Runs queued jobs on one thread, with mutex_ guarding the queue and the busy_ and stopping_
 * flags. Enqueue signals wake_, and Run signals idle_ when the queue has drained.
 */
#include "platform/AssetLoadWorker.h"

#include <exception>

#include "platform/Log.h"

namespace Engine {

AssetLoadWorker::AssetLoadWorker(Runtime& runtime) : runtime_(runtime) {
    phaseHandler_ = runtime_.AddPhaseHandler(FramePhase::Input, [this] {
        if (frameSynchronous_) {
            WaitIdle();
        }
    });
    // Started last, once the phase handler is in place.
    thread_ = std::thread([this] { Run(); });
}

AssetLoadWorker::~AssetLoadWorker() {
    runtime_.RemovePhaseHandler(phaseHandler_);
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Jobs not yet started are dropped; one already running is finished before join returns.
        jobs_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void AssetLoadWorker::Enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void AssetLoadWorker::WaitIdle() {
    std::unique_lock lock(mutex_);
    // A running job has already left the queue, so busy_ is tested too. Calling this from inside a
    // job would block forever.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void AssetLoadWorker::SetFrameSynchronous(bool synchronous) {
    frameSynchronous_ = synchronous;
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
        busy_ = true;
        // Released while the job runs, so other threads can go on queuing.
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error(std::string("A background load failed: ") + e.what());
        }
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) {
            idle_.notify_all();
        }
    }
    busy_ = false;
    idle_.notify_all();
}

}  // namespace Engine
