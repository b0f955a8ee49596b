#pragma once

#include <vector>

#include "board/GridCoord.h"
#include "board/Triangle.h"
#include "engine/core/Handle.h"

namespace Game {

// Which edges of a set of cells get a border: for each cell in order, the left slanted edge
// (towards column − 1), the right one (column + 1), then the horizontal edge (row − 1 below a
// Fliped cell, row + 1 above an unflipped one), each when onOutline says no cell of the set
// lies across it. The board and the pieces share the rule; each decides what "the set" is and
// makes its own borders.
class OutlineRule {
public:
    OutlineRule() = delete;

    template <class OnOutline, class MakeBorder>
    static void Apply(const std::vector<Engine::Handle<Triangle>>& cells, OnOutline onOutline,
                      MakeBorder makeBorder) {
        for (const Engine::Handle<Triangle>& cell : cells) {
            if (onOutline(cell, GridCoord{0, -1})) {
                cell->AddBorder(makeBorder(cell->Fliped, -1));
            }
            if (onOutline(cell, GridCoord{0, 1})) {
                cell->AddBorder(makeBorder(cell->Fliped, 1));
            }
            const GridCoord across = cell->Fliped ? GridCoord{-1, 0} : GridCoord{1, 0};
            if (onOutline(cell, across)) {
                cell->AddBorder(makeBorder(cell->Fliped, 0));
            }
        }
    }
};

}  // namespace Game
