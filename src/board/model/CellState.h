#pragma once

#include "board/level/GridCoord.h"

namespace Game {

// One board cell: its place on the grid, its orientation as the level file gives it (never
// recomputed), and whether a placed piece covers it.
struct CellState {
    GridCoord rowAndCol;
    bool Fliped = false;
    bool Filled = false;
};

}  // namespace Game
