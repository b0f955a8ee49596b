#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/generator/Random.h"
#include "board/level/GridCell.h"

namespace Game {

// Board outlines of many kinds, drawn at random near a wanted size within the board area.
// Convex outlines (hexagons, triangles, trapezoids, parallelograms) are intersections of the
// grid's three families of strips; stars are unions of two triangles, rings an outline minus a
// smaller one; irregular boards grow from one cell, symmetric ones grow half and mirror it or
// turn it half a turn.
class BoardShapes {
public:
    BoardShapes() = delete;

    struct Bounds {
        int maxRows = 7;
        int maxCols = 16;
    };

    static const std::vector<std::string>& Kinds();

    // A connected board of the kind with about targetCells cells, minCells to maxCells, moved
    // so that its lowest row is 0 and its leftmost column 0 or 1 (the move keeps each cell's
    // orientation), cells in row-major order. None when the draw found no such board.
    static std::optional<std::vector<GridCell>> Make(const std::string& kind, int targetCells,
                                                     int minCells, int maxCells,
                                                     const Bounds& bounds, Random& random);

    static std::vector<GridCell> Normalize(std::vector<GridCell> cells);
};

}  // namespace Game
