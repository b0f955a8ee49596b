#pragma once

#include <cstdint>
#include <vector>

#include "board/level/Placement.h"

namespace Game {

// Fillings of a board found by the solver. Fillings that differ only by swapping pieces of the
// same shape are one filling.
struct SolveResult {
    std::int64_t fillings = 0;                      // found, at most the limit asked for
    std::vector<std::vector<Placement>> solutions;  // each sorted by piece index
    std::int64_t nodes = 0;                         // placements tried: the search effort
    bool budgetExceeded = false;                    // stopped early; fillings is a lower bound
};

}  // namespace Game
