#pragma once

#include "board/level/GridCoord.h"

namespace Game {

// One cell of a level: its coordinate and the orientation flag as the level file gives it.
// Board cells and pieces keep the file's flag; a well-formed level agrees with the grid's rule.
struct GridCell {
    GridCoord coord;
    bool fliped = false;

    constexpr GridCell() = default;
    constexpr GridCell(GridCoord coord_, bool fliped_) : coord(coord_), fliped(fliped_) {}
    constexpr GridCell(std::int32_t row, std::int32_t col, bool fliped_)
        : coord(row, col), fliped(fliped_) {}

    constexpr bool operator==(const GridCell&) const = default;
    constexpr bool operator<(const GridCell& o) const {
        return coord == o.coord ? fliped < o.fliped : coord < o.coord;
    }
    // Made by the grid's own rule for the coordinate.
    static constexpr GridCell At(std::int32_t row, std::int32_t col) {
        return {row, col, GridCoord::IsFliped(row, col)};
    }
};

}  // namespace Game
