#pragma once

#include <array>

#include "board/level/GridCell.h"

namespace Game {

// The edges of a grid cell and the cells across them: the two slanted edges lead to the cells
// one column to the left and to the right; the horizontal edge leads one row down from a cell
// that points up (Fliped) and one row up from a cell that points down. The board's outline, a
// piece's outline, the tray's margin and the connectivity of a piece all follow this rule.
class GridEdges {
public:
    GridEdges() = delete;

    // The cell across the horizontal edge of a cell of this orientation.
    static constexpr GridCoord AcrossHorizontal(GridCoord c, bool fliped) {
        return {fliped ? c.row - 1 : c.row + 1, c.col};
    }
    // The offset to that cell: (-1, 0) below a cell that points up, (1, 0) above one that points
    // down.
    static constexpr GridCoord HorizontalOffset(bool fliped) {
        return AcrossHorizontal({0, 0}, fliped);
    }

    // The three edge neighbours: across the left and the right slanted edge, then across the
    // horizontal edge.
    static constexpr std::array<GridCoord, 3> Neighbours(GridCell cell) {
        const GridCoord c = cell.coord;
        return {GridCoord(c.row, c.col - 1), GridCoord(c.row, c.col + 1),
                AcrossHorizontal(c, cell.fliped)};
    }
};

}  // namespace Game
