#pragma once

#include <vector>

#include "board/level/GridCoord.h"

namespace Game {

// A piece laid on the board as a translation of its own cells.
struct Placement {
    int piece = 0;                 // the piece's index in the level's piece order
    GridCoord offset;              // added to each of the piece's own coordinates
    std::vector<GridCoord> cells;  // where its cells land, in the piece's cell order

    bool operator==(const Placement&) const = default;
};

}  // namespace Game
