#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Routine.h"
#include "engine/scene/RoutineHandle.h"
#include "engine/scene/fwd.h"

namespace Engine {

// Runs the routines of all components: starts them, parks them on their waits and resumes them
// at the frame points the engine defines.
class RoutineScheduler {
public:
    explicit RoutineScheduler(Runtime& runtime) : runtime_(runtime) {}
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const std::shared_ptr<RoutineState>& state);
    void StopAll(const Component& owner);
    void StopEverything();

    // Called by a routine's awaiter when it suspends.
    void Park(const std::shared_ptr<RoutineState>& state, const RoutineWait& wait);

    // Routines waiting for a frame, a time or an asynchronous operation.
    void ResumeTimed();
    // Routines waiting for the end of the frame.
    void ResumeEndOfFrame();

    std::size_t runningCount() const;

private:
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Finish(const std::shared_ptr<RoutineState>& state);
    void Compact();

    Runtime& runtime_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<std::shared_ptr<RoutineState>> endOfFrame_;
};

}  // namespace Engine
