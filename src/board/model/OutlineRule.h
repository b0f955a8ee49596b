#pragma once

#include <cstddef>
#include <vector>

#include "board/level/GridCell.h"
#include "board/level/GridEdges.h"

namespace Game {

// Which edges of a set of cells get a border: for each cell in order, the left slanted edge
// (dir -1, towards column - 1), the right one (dir 1, column + 1), then the horizontal edge
// (dir 0), each when onOutline says that no cell of the set lies across it. The board and the
// pieces share the rule; each decides what "the set" is and makes its own borders.
class OutlineRule {
public:
    OutlineRule() = delete;

    // onOutline(index, offset) -> bool; addBorder(index, dir), with index into cells.
    template <class OnOutline, class AddBorder>
    static void Apply(const std::vector<GridCell>& cells, OnOutline onOutline,
                      AddBorder addBorder) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (onOutline(i, GridCoord{0, -1})) {
                addBorder(i, -1);
            }
            if (onOutline(i, GridCoord{0, 1})) {
                addBorder(i, 1);
            }
            if (onOutline(i, GridEdges::HorizontalOffset(cells[i].fliped))) {
                addBorder(i, 0);
            }
        }
    }
};

}  // namespace Game
