/*
 * Checks three rules that rest on how triangles meet. GridEdges names the cell across each of a
 * triangle's three edges, OutlineRule uses such offsets to decide which edges of a piece get a
 * border, and PlacementRule maps a moved piece onto board cells. The last two need only plain cell
 * lists and callbacks here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "board/level/GridEdges.h"
#include "board/level/PlacementRule.h"
#include "board/model/OutlineRule.h"

namespace {

using Game::GridCell;
using Game::GridCoord;
using Game::GridEdges;

TEST(GridEdges, TheHorizontalEdgeLeadsDownFromACellPointingUpAndUpFromOnePointingDown) {
    // (0, 1) points up: its horizontal edge is shared with (-1, 1); (0, 0) points down and
    // shares its horizontal edge with (1, 0).
    EXPECT_EQ(GridEdges::Neighbours(GridCell::At(0, 1)),
              (std::array<GridCoord, 3>{GridCoord(0, 0), GridCoord(0, 2), GridCoord(-1, 1)}));
    EXPECT_EQ(GridEdges::Neighbours(GridCell::At(0, 0)),
              (std::array<GridCoord, 3>{GridCoord(0, -1), GridCoord(0, 1), GridCoord(1, 0)}));
    // The flag of the file counts, not the grid's rule.
    EXPECT_EQ(GridEdges::AcrossHorizontal({4, 4}, true), (GridCoord{3, 4}));
    // Neighbours are mutual: each is the other's neighbour across the same edge.
    for (const GridCell cell : {GridCell::At(2, 3), GridCell::At(2, 4), GridCell::At(-1, 0)}) {
        for (const GridCoord n : GridEdges::Neighbours(cell)) {
            // Each step across an edge changes row plus column by one, so the neighbour has the
            // opposite orientation, and its own horizontal edge leads back. The cell at row -1
            // shows that this holds for negative rows.
            const auto back = GridEdges::Neighbours(GridCell::At(n.row, n.col));
            EXPECT_NE(std::find(back.begin(), back.end(), cell.coord), back.end());
        }
    }
}

TEST(OutlineRule, EveryOutlineEdgeGetsOneBorderAndInnerEdgesNone) {
    struct Case {
        const char* what;
        std::vector<GridCell> cells;
        // Per border in the order made: the cell's index and the edge (-1 left, 1 right, 0
        // horizontal).
        std::vector<std::pair<std::size_t, int>> borders;
    };
    // Two cells have six edges, and the shared one counts in both, so a pair keeps four borders.
    // Side by side, the first loses its right edge and the second its left; stacked, both lose the
    // horizontal one.
    const std::vector<Case> cases = {
        {"single unflipped", {GridCell::At(0, 0)}, {{0, -1}, {0, 1}, {0, 0}}},
        {"single flipped", {GridCell::At(0, 1)}, {{0, -1}, {0, 1}, {0, 0}}},
        {"side by side",
         {GridCell::At(0, 0), GridCell::At(0, 1)},
         {{0, -1}, {0, 0}, {1, 1}, {1, 0}}},
        {"stacked", {GridCell::At(0, 0), GridCell::At(1, 0)}, {{0, -1}, {0, 1}, {1, -1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<std::size_t, int>> made;
        Game::OutlineRule::Apply(
            c.cells,
            [&](std::size_t i, GridCoord offset) {
                // The rule hands over the offset to the cell across an edge. True means that the
                // piece has no cell there, so the edge lies on the outline.
                const GridCoord across = c.cells[i].coord + offset;
                return std::none_of(c.cells.begin(), c.cells.end(),
                                    [&](const GridCell& o) { return o.coord == across; });
            },
            [&](std::size_t i, int dir) { made.emplace_back(i, dir); });
        EXPECT_EQ(made, c.borders);
    }
}

TEST(PlacementRule, CoversBoardCellsOfTheSameOrientationOnceEach) {
    const std::vector<GridCell> board = {GridCell::At(0, 0), GridCell::At(0, 1), GridCell::At(0, 2),
                                         GridCell::At(1, 1)};
    std::unordered_map<GridCoord, int> index;
    // The answers are positions in the board list: 0 to 2 for row 0, and 3 for (1, 1).
    for (std::size_t i = 0; i < board.size(); ++i) {
        index.emplace(board[i].coord, static_cast<int>(i));
    }
    const std::vector<GridCell> pair = {GridCell::At(0, 0), GridCell::At(0, 1)};
    struct Case {
        const char* what;
        std::vector<GridCell> piece;
        GridCoord offset;
        std::optional<std::vector<int>> covered;
    };
    // One bad cell refuses the whole piece. Moved by (0, 2), the pair still has (0, 2) on the
    // board but not (0, 3). Moved by (0, 1), both cells exist but point the other way.
    const std::vector<Case> cases = {
        {"in place", pair, {0, 0}, std::vector<int>{0, 1}},
        {"off the board", pair, {0, 2}, std::nullopt},
        {"onto cells of the other orientation", pair, {0, 1}, std::nullopt},
        {"a cell taken twice", {GridCell::At(0, 0), GridCell::At(0, 0)}, {0, 0}, std::nullopt},
        {"a piece across two rows",
         {GridCell::At(0, 1), GridCell::At(1, 1)},
         {0, 0},
         std::vector<int>{1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Game::PlacementRule::Cover(board, index, c.piece, c.offset), c.covered);
    }
}

}  // namespace
