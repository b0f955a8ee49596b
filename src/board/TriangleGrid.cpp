/*
 * Gives triangle cells their place in the plane and their neighbours across the three edges.
 */
#include "board/TriangleGrid.h"

namespace Game {

Engine::Vector2 TriangleGrid::GetTrianglePosition(int row, int col) {
    // Cells of unequal parity sit one line higher: (2, 1) gives 3, (2, 2) gives 2.
    const int heightIndex = (row % 2) != (col % 2) ? row + 1 : row;
    return {static_cast<float>(col) * 0.5f, static_cast<float>(heightIndex) * kRowHeight};
}

std::array<GridCoord, 3> TriangleGrid::EdgeNeighbours(GridCell cell) {
    const GridCoord c = cell.coord;
    return {GridCoord(c.row, c.col - 1), GridCoord(c.row, c.col + 1),
            GridCoord(cell.fliped ? c.row - 1 : c.row + 1, c.col)};
}

}  // namespace Game
