/*
 * Builds, steps and tears down one engine run. The constructor publishes the runtime for static
 * lookup, and Step then fixes the order in which input, scene loads, components, timed work,
 * drawing and destruction happen. Phase handlers and service calls that throw a standard exception
 * are logged, and the rest of the frame goes on. Lists that callbacks may change are copied, or
 * are edited only after the running phases end.
 */
#include "engine/scene/Runtime.h"

#include <atomic>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace Engine {
namespace {
// Read by other threads that look up the run's services (an SDK's listeners, say).
std::atomic<Runtime*> current{nullptr};
}  // namespace

Runtime::Runtime()
    : screenVersion_(Screen::version()),
      mainThread_(std::this_thread::get_id()),
      routines_(*this),
      invokes_(*this),
      scenes_(*this),
      world_(*this) {
    // Throwing here skips the destructor, so current still points at the runtime that already
    // exists.
    if (current.load()) {
        throw std::logic_error("Only one engine runtime can exist at a time");
    }
    current = this;
    Application::SetQuitHandler([this] { RequestQuit(); });
}

Runtime::~Runtime() {
    world_.DestroyEverything();
    routines_.StopEverything();
    invokes_.Clear();
    phaseHandlers_.clear();
    // Reverse order of creation. A service that asks for another in its constructor is registered
    // after it, and so is destroyed before it.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) {
        std::unique_ptr<RuntimeService> service;
        {
            std::lock_guard lock(servicesLock_);
            service = std::move(services_.extract(*it).mapped());
        }
        // Destroyed outside the lock: a service may wait for a thread of its own that still
        // looks services up (and no longer finds this one).
        service.reset();
    }
    // The handler captured this and must not outlive the runtime.
    Application::SetQuitHandler(nullptr);
    // Cleared last, so hooks and service destructors above can still call Current.
    current = nullptr;
}

Runtime& Runtime::Current() {
    Runtime* running = current.load();
    if (!running) {
        throw std::logic_error("No engine runtime is running");
    }
    return *running;
}

Runtime* Runtime::TryCurrent() {
    return current.load();
}

int Runtime::AddPhaseHandler(FramePhase phase, std::function<void()> handler) {
    phaseHandlers_.push_back(std::make_unique<PhaseHandler>(
        PhaseHandler{nextPhaseHandlerId_, phase, std::move(handler)}));
    return nextPhaseHandlerId_++;
}

void Runtime::RemovePhaseHandler(int id) {
    // Erasing now would shift the indexes RunPhase is walking and could destroy the very handler
    // that is executing.
    if (runningPhases_ > 0) {
        for (const auto& h : phaseHandlers_) {
            if (h->id == id) {
                h->removed = true;
                handlersRemoved_ = true;
            }
        }
        return;
    }
    std::erase_if(phaseHandlers_, [id](const auto& h) { return h->id == id; });
}

void Runtime::RunPhase(FramePhase phase) {
    // Handlers added by a handler wait for the phase's next turn; removed ones run no more.
    const std::size_t count = phaseHandlers_.size();
    ++runningPhases_;
    for (std::size_t i = 0; i < count; ++i) {
        PhaseHandler& h = *phaseHandlers_[i];
        if (h.phase != phase || h.removed) {
            continue;
        }
        try {
            h.handler();
        } catch (const std::exception& e) {
            Log::Error(std::string("An engine system failed: ") + e.what());
        }
    }
    // Marked handlers are dropped only when the outermost phase ends, as an outer loop may still
    // hold indexes into the list.
    if (--runningPhases_ == 0 && handlersRemoved_) {
        std::erase_if(phaseHandlers_, [](const auto& h) { return h->removed; });
        handlersRemoved_ = false;
    }
}

void Runtime::ForEachService(const std::function<void(RuntimeService&)>& call) {
    // A call may create services and so append to serviceOrder_. The copy keeps the loop valid,
    // and the new ones are not called this round.
    const std::vector<std::type_index> order = serviceOrder_;
    for (const std::type_index& type : order) {
        const auto it = services_.find(type);
        if (it == services_.end()) {
            continue;
        }
        try {
            call(*it->second);
        } catch (const std::exception& e) {
            Log::Error(std::string("An engine system failed: ") + e.what());
        }
    }
}

void Runtime::SetApplicationPaused(bool paused) {
    if (paused == applicationPaused_) {
        return;
    }
    // Changed before the calls, so a listener that asks already sees the new state.
    applicationPaused_ = paused;
    ForEachService([paused](RuntimeService& s) { s.OnApplicationPause(paused); });
    world_.BroadcastApplicationPause(paused);
}

void Runtime::Step(double deltaSeconds) {
    ++frame_;
    if (applicationPaused_) {
        deltaTime_ = 0.0;
        RunPhase(FramePhase::Render);
        return;
    }
    deltaTime_ = deltaSeconds;
    time_ += deltaSeconds;
    // Paused frames return before this check, so a change made in the background is announced by
    // the first frame after resuming, and several changes are announced once.
    if (const std::uint64_t version = Screen::version(); version != screenVersion_) {
        screenVersion_ = version;
        ForEachService([](RuntimeService& s) { s.OnScreenResized(); });
        world_.BroadcastScreenResized();
    }
    loader_.BeginFrame();
    RunPhase(FramePhase::Input);
    // Comes before starts and updates, so a pending load never falls in the middle of them.
    scenes_.ProcessPendingLoad();
    world_.RunStarts();
    world_.RunUpdates();
    invokes_.RunDue();
    // Routines see the results of this frame's updates, and what they change is in place before
    // tweens, animators and drawing.
    routines_.ResumeTimed();
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Animators);
    RunPhase(FramePhase::Render);
    routines_.ResumeEndOfFrame();
    // Last of all, after the end-of-frame routines have had their turn.
    world_.RunDeferredDestroys();
}

}  // namespace Engine
