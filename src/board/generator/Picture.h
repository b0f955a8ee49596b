#pragma once

#include <string>
#include <vector>

#include "board/level/GridCell.h"

namespace Game {

// One picture board of the library: its name and its cells, moved so that the lowest row is 0
// and the leftmost column 0 or 1, in row-major order.
struct Picture {
    std::string name;
    std::vector<GridCell> cells;
    int line = 0;  // the line of the library file that names it
};

}  // namespace Game
