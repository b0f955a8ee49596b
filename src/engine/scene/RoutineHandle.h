#pragma once

#include <memory>

#include "engine/scene/fwd.h"

namespace Engine {

// Refers to a started routine; tests true while it is still running.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}

    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

}  // namespace Engine
