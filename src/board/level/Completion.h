#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "board/level/Placement.h"

namespace Game {

// What the solver found when asked how to finish a board: the placements that finish it, or
// none when it cannot be finished or when the search gave up on its budget first.
struct Completion {
    std::optional<std::vector<Placement>> plan;
    std::int64_t nodes = 0;       // placements tried
    bool budgetExceeded = false;  // gave up: without a plan, whether one exists is not known
};

}  // namespace Game
