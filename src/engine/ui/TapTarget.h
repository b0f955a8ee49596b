#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/scene/fwd.h"

namespace Engine {

// Where a tap on an object named in an input script lands (EventSystem::FindTapTarget): the
// object and the screen point at its centre, or, when there is none, why not.
struct TapTarget {
    enum class Problem {
        None,
        // No active object has that name (or path).
        Missing,
        // Objects of that name are active, but a touch at the centre of each would reach
        // something else (a popup or an advert over it) or no camera shows it.
        Hidden,
        // More than one object of that name would receive a touch at its centre.
        Ambiguous,
    };

    Handle<GameObject> object;
    // Screen pixels from the bottom-left.
    Vector2 position;
    Problem problem = Problem::None;
    // What went wrong, for the log; empty when the target was found.
    std::string description;
};

}  // namespace Engine
