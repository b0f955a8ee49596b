#pragma once

#include <vector>

#include "board/level/GridCell.h"

namespace Game {

// Questions about a set of cells that the solver, the checks and the generator share.
class CellPattern {
public:
    CellPattern() = delete;

    // The cells sorted and moved so that the first lies on (0, 0), flags kept: two pieces have
    // the same shape under translation exactly when their normal forms are equal.
    static std::vector<GridCell> Normalize(const std::vector<GridCell>& cells);
    static bool SameShape(const std::vector<GridCell>& a, const std::vector<GridCell>& b);

    // Connected through shared edges (the neighbour rule of each cell's own flag). An empty set
    // is not connected.
    static bool IsConnected(const std::vector<GridCell>& cells);

    // Number of rows and of columns from the lowest to the highest; 0 for no cells.
    static int RowSpan(const std::vector<GridCell>& cells);
    static int ColSpan(const std::vector<GridCell>& cells);
};

}  // namespace Game
