/*
 * Maps grid cells to positions and edge neighbours.
 */
#include "board/level/TriangleGrid.h"

#include "board/level/GridEdges.h"

namespace Game {

Engine::Vector2 TriangleGrid::GetTrianglePosition(int row, int col) {
    // Row 1, column 2 differ in parity, so the height index is 2.
    const int heightIndex = (row % 2) != (col % 2) ? row + 1 : row;
    return {static_cast<float>(col) * 0.5f, static_cast<float>(heightIndex) * kRowHeight};
}

std::array<GridCoord, 3> TriangleGrid::EdgeNeighbours(GridCell cell) {
    return GridEdges::Neighbours(cell);
}

}  // namespace Game
