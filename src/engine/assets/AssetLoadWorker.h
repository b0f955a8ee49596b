#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/core/Threading.h"

namespace Engine {

// The loader thread of a run: opens bundles and reads fetched files off the main thread, one
// job after the other in the order they were queued. The run's frame loop owns it (one at a
// time, like the run) and calls BeginFrame at the start of every frame; the thread starts with
// the first job.
//
// In a frame-synchronous run (the default: headless runs and tests) each frame first waits
// for the jobs queued in earlier frames, so a load started in one frame is seen complete in
// the next, whatever the machine's speed. A windowed run turns that off and never waits.
//
// Where there are no threads (a browser page served without the headers shared memory needs)
// the worker runs threadless: the jobs queued in earlier frames run on the main thread at the
// start of the next frame, in the order they were queued, which is what a frame-synchronous
// run sees from the thread.
class AssetLoadWorker {
public:
    AssetLoadWorker();
    ~AssetLoadWorker();
    AssetLoadWorker(const AssetLoadWorker&) = delete;
    AssetLoadWorker& operator=(const AssetLoadWorker&) = delete;

    // The worker of the running frame loop; throws std::logic_error when there is none.
    static AssetLoadWorker& Current();

    void Enqueue(std::function<void()> job);
    // Blocks until every job queued so far has run.
    void WaitIdle();
    void SetFrameSynchronous(bool synchronous);
    // Runs the jobs on the calling thread instead of a thread of its own; on by default where
    // the build has no threads. Set before the first job.
    void SetThreadless(bool threadless);
    bool threadless() const { return threadless_; }
    // The start of a frame.
    void BeginFrame();

private:
    void Run();
    void RunQueuedHere();

    bool frameSynchronous_ = true;
    bool threadless_ = !kThreadsAvailable;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace Engine
