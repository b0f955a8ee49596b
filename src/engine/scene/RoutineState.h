/*
 * Ties a coroutine to its owner, its current wait and the routines waiting for it.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/LifeToken.h"
#include "engine/scene/Routine.h"
#include "engine/scene/fwd.h"

namespace Engine {

// The scheduler's record of one started routine.
struct RoutineState {
    Routine::Handle handle;
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    // Tells whether owner may still be dereferenced.
    std::shared_ptr<LifeToken> ownerToken;
    RoutineWait wait;
    std::uint64_t waitSinceFrame = 0;
    // Game time that ends a Seconds wait.
    double due = 0.0;
    std::vector<std::shared_ptr<RoutineState>> waiters;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
};

}  // namespace Engine
