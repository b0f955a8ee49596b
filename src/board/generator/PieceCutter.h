#pragma once

#include <optional>
#include <vector>

#include "board/generator/Random.h"
#include "board/level/GridCell.h"

namespace Game {

// Cuts a connected board into connected pieces of given size limits. Pieces are carved one after
// the other, each from a cell with few free neighbours, and never so that the rest of the board
// falls apart.
class PieceCutter {
public:
    PieceCutter() = delete;

    struct Options {
        int pieces = 2;
        int minCells = 2;
        int maxCells = 9;
        int maxRows = 5;  // rows a piece may span
    };

    // Sizes for the pieces: between the limits, near the mean, adding up to cells; none when the
    // limits cannot add up to it.
    static std::optional<std::vector<int>> Sizes(int cells, const Options& options, Random& random);

    // The pieces, each in row-major order; none when this draw ran into a dead end.
    static std::optional<std::vector<std::vector<GridCell>>> Cut(const std::vector<GridCell>& board,
                                                                 const Options& options,
                                                                 Random& random);
};

}  // namespace Game
