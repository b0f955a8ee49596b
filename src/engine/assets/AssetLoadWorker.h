#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Engine {

// The loader thread of a run: opens bundles and reads fetched files off the main thread, one
// job after the other in the order they were queued. The run's frame loop owns it (one at a
// time, like the run) and calls BeginFrame at the start of every frame; the thread starts with
// the first job.
//
// In a frame-synchronous run (the default: headless runs and tests) each frame first waits
// for the jobs queued in earlier frames, so a load started in one frame is seen complete in
// the next, whatever the machine's speed. A windowed run turns that off and never waits.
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
    // The start of a frame.
    void BeginFrame();

private:
    void Run();

    bool frameSynchronous_ = true;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace Engine
