#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/Runtime.h"

namespace Engine {

// The loader thread of a run: opens bundles and reads fetched files off the main thread, one
// job after the other in the order they were queued.
//
// In a frame-synchronous run (the default: headless runs and tests) each frame first waits
// for the jobs queued in earlier frames, so a load started in one frame is seen complete in
// the next, whatever the machine's speed. A windowed run turns that off and never waits.
class AssetLoadWorker : public RuntimeService {
public:
    explicit AssetLoadWorker(Runtime& runtime);
    ~AssetLoadWorker() override;

    void Enqueue(std::function<void()> job);
    // Blocks until every job queued so far has run.
    void WaitIdle();
    void SetFrameSynchronous(bool synchronous);

private:
    void Run();

    Runtime& runtime_;
    int phaseHandler_ = 0;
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
