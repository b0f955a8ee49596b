#pragma once

#include <vector>

#include "board/level/GridCell.h"

namespace Game {

// One piece: what it is (its sprite set and name, solution or decoy, its cells in record order,
// which for a real piece are its solution place) and where it is: at home in the tray, or on
// the board covering placeBoxes.
struct PieceState {
    int shapeID = 0;
    bool Real = true;
    std::vector<GridCell> cells;

    // On the board; placeBoxes are the board cells it covers (indices into the board's cells),
    // in the order of its cells.
    bool Placed = false;
    std::vector<int> placeBoxes;
    // On the board on exactly its own coordinates.
    bool InRightPlace = false;
    // A hint has shown it; stays for the level.
    bool Tipsed = false;
    // The player may pick it up; false once a decoy is removed, for the level.
    bool TouchEnable = true;
};

}  // namespace Game
