#pragma once

#include <array>

#include "board/level/GridCell.h"
#include "engine/core/Vector2.h"

namespace Game {

// Geometry of the triangle grid: equilateral triangles of side 1, rows of height sqrt(3)/2.
class TriangleGrid {
public:
    TriangleGrid() = delete;

    // The single-precision value nearest to sqrt(3)/2.
    static constexpr float kRowHeight = 0.8660254f;

    // The cell's apex (the vertex opposite its horizontal edge) in its parent's plane.
    // Remainders keep the sign of the dividend, so negative cells follow the same arithmetic.
    static Engine::Vector2 GetTrianglePosition(int row, int col);

    // The three edge neighbours: across the two slanted edges, then across the horizontal edge
    // (below a cell that points up, above one that points down).
    static std::array<GridCoord, 3> EdgeNeighbours(GridCell cell);
};

}  // namespace Game
