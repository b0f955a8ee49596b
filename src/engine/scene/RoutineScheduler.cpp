/*
 * Drives coroutines across frames. Start runs one to its first suspension, where the awaiter calls
 * Park to record the wait; ResumeTimed, ResumeEndOfFrame or the end of an awaited routine later
 * leads to Resume. Finish destroys the coroutine frame and resumes its waiters, so a chain can
 * unwind in one call. Resumed code may start or stop routines, so the loops that resume or stop
 * them walk a copied or swapped-out list, and finished records stay in routines_ until Compact.
 */
#include "engine/scene/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RoutineState.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/TypeInfo.h"

namespace Engine {

namespace {
// Game time runs in steps of 1/60 s; sums of such steps miss round numbers by a few ulps.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

bool RoutineHandle::IsRunning() const {
    return state_ && !state_->finished;
}

// Start links the promise to its state before the first resume, so the state is set by the time
// any body can suspend.
void Routine::promise_type::Awaiter::await_suspend(CoroutineHandle<promise_type> h) {
    const std::shared_ptr<RoutineState>& state = h.promise().state;
    state->scheduler->Park(state, wait);
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(const RoutineHandle& other) {
    Awaiter a{{RoutineWait::Kind::Routine, 0.0f, nullptr, other.state()}};
    // A finished routine or an empty handle does not suspend the caller, so Park never receives a
    // null routine to wait for.
    a.ready = !other.IsRunning();
    return a;
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine&& child) {
    // The child runs to its first wait inside this call; if it ends there, the parent goes on
    // without suspending.
    RoutineHandle started = state->scheduler->Start(*state->owner, std::move(child));
    return await_transform(started);
}

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->scheduler = this;
    state->owner = &owner;
    state->ownerToken = owner.lifeToken();
    // State and coroutine frame now keep each other alive: the promise owns the state, and the
    // state holds the handle. Destroying the handle breaks the cycle.
    state->handle.promise().state = state;
    // Listed before it runs, so a StopAll from the routine's own first stretch finds it.
    routines_.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

void RoutineScheduler::Park(const std::shared_ptr<RoutineState>& state, const RoutineWait& wait) {
    state->wait = wait;
    // A routine parked during frame 10 is passed over by ResumeTimed in frame 10, so even a wait
    // of zero seconds lasts until frame 11.
    state->waitSinceFrame = runtime_.frameCount();
    if (wait.kind == RoutineWait::Kind::Seconds) {
        state->due = runtime_.time() + wait.seconds;
    } else if (wait.kind == RoutineWait::Kind::EndOfFrame) {
        endOfFrame_.push_back(state);
    } else if (wait.kind == RoutineWait::Kind::Routine) {
        wait.routine->waiters.push_back(state);
    }
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    if (state->finished) {
        return;
    }
    // The token is shared and can be read after the owner is gone, when the owner pointer must not
    // be followed.
    if (!state->ownerToken->alive.load(std::memory_order_acquire)) {
        Finish(state);
        return;
    }
    // While this is set, Stop only records a request, because destroying a coroutine that is
    // executing would pull the frame from under it. The request is honoured below, once control is
    // back.
    state->running = true;
    state->handle.resume();
    state->running = false;
    // final_suspend suspends, so the promise can still be read after the body has ended.
    if (std::exception_ptr failure = state->handle.promise().failure) {
        std::string what = "unknown failure";
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        Log::Error("A routine of " + state->owner->GetTypeInfo().name() + " on '" +
                   state->owner->name() + "' failed: " + what);
        Finish(state);
        return;
    }
    if (state->handle.done() || state->stopRequested) {
        Finish(state);
    }
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& state) {
    if (state->finished) {
        return;
    }
    // Set before the frame is destroyed, so a Stop made by a destructor of the routine's locals
    // returns at once.
    state->finished = true;
    if (state->handle) {
        state->handle.destroy();
        state->handle = {};
    }
    std::vector<std::shared_ptr<RoutineState>> waiters;
    waiters.swap(state->waiters);
    for (const auto& waiter : waiters) {
        // A waiter may have been stopped meanwhile; it resumes only if it still waits for this
        // very routine.
        if (!waiter->finished && waiter->wait.kind == RoutineWait::Kind::Routine &&
            waiter->wait.routine == state) {
            waiter->wait.routine.reset();
            Resume(waiter);
        }
    }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->finished) {
        return;
    }
    if (state->running) {
        state->stopRequested = true;
    } else {
        Finish(state);
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    // Stopping can resume waiters that start new routines and grow routines_, so the matches are
    // gathered first.
    std::vector<std::shared_ptr<RoutineState>> mine;
    for (const auto& s : routines_) {
        if (s->owner == &owner && !s->finished) {
            mine.push_back(s);
        }
    }
    for (const auto& s : mine) {
        Stop(s);
    }
}

void RoutineScheduler::StopEverything() {
    std::vector<std::shared_ptr<RoutineState>> all;
    all.swap(routines_);
    endOfFrame_.clear();
    for (const auto& s : all) {
        // Waiters are dropped instead of resumed, so ending everything runs no further routine
        // bodies.
        s->waiters.clear();
        if (!s->finished) {
            s->finished = true;
            if (s->handle) {
                s->handle.destroy();
                s->handle = {};
            }
        }
    }
}

void RoutineScheduler::ResumeTimed() {
    const std::uint64_t frame = runtime_.frameCount();
    const double now = runtime_.time();
    const std::vector<std::shared_ptr<RoutineState>> snapshot = routines_;
    for (const auto& s : snapshot) {
        if (s->finished || s->running || s->waitSinceFrame >= frame) {
            continue;
        }
        bool ready = false;
        switch (s->wait.kind) {
            case RoutineWait::Kind::NextFrame:
                ready = true;
                break;
            case RoutineWait::Kind::Seconds:
                // The sum of sixty 1/60 steps may fall just short of 1.0; the tolerance keeps a
                // one-second wait from slipping a frame.
                ready = now + kTimeTolerance >= s->due;
                break;
            case RoutineWait::Kind::Async:
                ready = !s->wait.operation || s->wait.operation->isDone();
                break;
            // These two are resumed by ResumeEndOfFrame and by Finish.
            case RoutineWait::Kind::EndOfFrame:
            case RoutineWait::Kind::Routine:
                break;
        }
        if (ready) {
            // Cleared before resuming, as the routine may park on a new operation that a later
            // reset would discard.
            s->wait.operation.reset();
            Resume(s);
        }
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    std::vector<std::shared_ptr<RoutineState>> due;
    // A routine that waits for the end of the frame again lands in the emptied list and runs next
    // frame, not in this loop.
    due.swap(endOfFrame_);
    for (const auto& s : due) {
        if (!s->finished && s->wait.kind == RoutineWait::Kind::EndOfFrame) {
            Resume(s);
        }
    }
    Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->finished; });
}

std::size_t RoutineScheduler::runningCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                  [](const auto& s) { return !s->finished; }));
}

}  // namespace Engine
