#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "board/level/GridCell.h"

namespace Game {

// Where a piece may lie on a board: moved as a whole by one offset, each of its cells on a board
// cell of its own orientation, no board cell taken twice. The solver lays pieces by this rule;
// the board's drop test accepts exactly these translations, onto cells no other piece covers.
class PlacementRule {
public:
    PlacementRule() = delete;

    // The indices of the board cells (into board, found through index) that the piece covers
    // when its cells move by offset, in the piece's cell order; none when a cell lands off the
    // board, on a cell of the other orientation, or on a board cell another of its cells took.
    static std::optional<std::vector<int>> Cover(const std::vector<GridCell>& board,
                                                 const std::unordered_map<GridCoord, int>& index,
                                                 const std::vector<GridCell>& piece,
                                                 GridCoord offset);
};

}  // namespace Game
