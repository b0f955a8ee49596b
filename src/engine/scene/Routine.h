#pragma once

#include <exception>
#include <memory>
#include <type_traits>

#include "engine/assets/AsyncOperation.h"
#include "engine/core/Coroutine.h"
#include "engine/scene/RoutineHandle.h"

namespace Engine {

// Resumes at the end of the current frame, after rendering.
struct WaitForEndOfFrame {};
// Resumes in the first later frame whose game time has reached the wait's end.
struct WaitForSeconds {
    float seconds = 0.0f;
};
// Resumes in the next frame.
struct WaitForNextFrame {};

// What a suspended routine is waiting for.
struct RoutineWait {
    enum class Kind { NextFrame, Seconds, EndOfFrame, Async, Routine };
    Kind kind = Kind::NextFrame;
    float seconds = 0.0f;
    std::shared_ptr<AsyncOperation> operation;
    std::shared_ptr<RoutineState> routine;
};

// A routine: a C++20 coroutine that a component starts with StartCoroutine. Inside it,
// `co_await` one of the waits above, an asynchronous operation, a started routine's handle, or
// another Routine (which is started at once on the same component and waited for).
class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state;
        std::exception_ptr failure;

        Routine get_return_object() {
            return Routine(CoroutineHandle<promise_type>::from_promise(*this));
        }
        SuspendAlways initial_suspend() noexcept { return {}; }
        SuspendAlways final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }

        struct Awaiter {
            RoutineWait wait;
            bool ready = false;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(CoroutineHandle<promise_type> h);
            void await_resume() const noexcept {}
        };

        Awaiter await_transform(WaitForEndOfFrame) { return {{RoutineWait::Kind::EndOfFrame}}; }
        Awaiter await_transform(WaitForNextFrame) { return {{RoutineWait::Kind::NextFrame}}; }
        Awaiter await_transform(WaitForSeconds w) {
            return {{RoutineWait::Kind::Seconds, w.seconds}};
        }
        template <class Op>
        requires std::is_base_of_v<AsyncOperation, Op> Awaiter
        await_transform(const std::shared_ptr<Op>& op) {
            return {{RoutineWait::Kind::Async, 0.0f, op}};
        }
        Awaiter await_transform(const RoutineHandle& other);
        Awaiter await_transform(Routine&& child);
    };

    using Handle = CoroutineHandle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) {
            handle_.destroy();
        }
    }

    // Hands the coroutine over to whoever runs it.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

}  // namespace Engine
