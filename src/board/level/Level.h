#pragma once

#include <string>
#include <vector>

#include "board/level/LevelPiece.h"

namespace Game {

// A level as the board builds it: the pieces of the records that are not skipped, in file order,
// and the board cells, which are the real pieces' cells in record and cell order.
struct Level {
    std::string name;
    std::vector<LevelPiece> pieces;
    std::vector<GridCell> boardCells;

    bool Empty() const { return pieces.empty(); }
    int RealCount() const {
        int n = 0;
        for (const LevelPiece& p : pieces) {
            n += p.real ? 1 : 0;
        }
        return n;
    }
    int DecoyCount() const { return static_cast<int>(pieces.size()) - RealCount(); }
};

}  // namespace Game
