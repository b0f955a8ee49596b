#pragma once

#include <vector>

#include "board/level/GridCell.h"

namespace Game {

// One piece of a level as its record gives it: sprite set and name, whether it belongs to the
// solution, and its cells in record order (its solution place, for a real piece).
struct LevelPiece {
    int id = 0;
    bool real = true;
    std::vector<GridCell> cells;

    bool operator==(const LevelPiece&) const = default;
};

}  // namespace Game
