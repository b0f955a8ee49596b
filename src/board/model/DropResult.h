#pragma once

#include <vector>

namespace Game {

// The answer of the drop test: whether the piece lands, the board cells its cells land on (in
// the order of its cells; indices into the board's cells), and whether each one is the cell's
// own coordinate.
struct DropResult {
    bool lands = false;
    std::vector<int> cells;
    bool inRightPlace = true;
};

}  // namespace Game
