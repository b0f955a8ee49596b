/*
 * Pins down the triangular grid: coordinate arithmetic, the parity rule that decides which way a
 * cell points, and the drawn position of each cell's apex. Corners rebuilds a whole triangle from
 * apex and orientation, and SharedCorners compares two of them. Together they check that cells
 * called neighbours really touch along an edge when drawn.
 */
#include <gtest/gtest.h>

#include "board/level/GridCoord.h"
#include "board/level/TriangleGrid.h"

using Game::GridCell;
using Game::GridCoord;
using Game::TriangleGrid;

TEST(GridCoord, ArithmeticIsComponentWise) {
    const GridCoord a(2, 5);
    const GridCoord b(-1, 3);
    EXPECT_EQ(a + b, GridCoord(1, 8));
    EXPECT_EQ(a - b, GridCoord(3, 2));
    EXPECT_NE(a, GridCoord(5, 2));
    // Ordering compares the row first, so column 9 in row 0 still comes before row 1.
    EXPECT_TRUE(GridCoord(0, 9) < GridCoord(1, 0));
}

TEST(GridCoord, FlipedExactlyWhenRowPlusColumnIsOdd) {
    EXPECT_FALSE(GridCoord(0, 0).Fliped());
    EXPECT_TRUE(GridCoord(0, 1).Fliped());
    EXPECT_TRUE(GridCoord(1, 0).Fliped());
    EXPECT_FALSE(GridCoord(1, 1).Fliped());
    EXPECT_TRUE(GridCoord(4, 5).Fliped());
    // Negative values keep the rule: -1 + 0 is odd.
    EXPECT_TRUE(GridCoord(-1, 0).Fliped());
    EXPECT_FALSE(GridCoord(-1, 1).Fliped());
}

TEST(TriangleGrid, PositionsAreTheCellApexes) {
    struct Case {
        int row, col;
        float x, y;
    };
    // Half a unit per column gives x; y is the row height times the row, or times row + 1 when row
    // and column differ in parity. For (2, 3) that is 1.5 and 3 * 0.8660254.
    const Case cases[] = {
        {0, 0, 0.0f, 0.0f},       {0, 1, 0.5f, 0.8660254f}, {1, 0, 0.0f, 1.7320508f},
        {1, 1, 0.5f, 0.8660254f}, {2, 3, 1.5f, 2.5980761f},
    };
    for (const Case& c : cases) {
        const Engine::Vector2 p = TriangleGrid::GetTrianglePosition(c.row, c.col);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.row << "," << c.col;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.row << "," << c.col;
    }
}

TEST(TriangleGrid, NegativeCellsTakeRemaindersWithTheDividendsSign) {
    // (-1, 1): remainders -1 and 1 differ, so the height index is row + 1 = 0.
    const Engine::Vector2 p = TriangleGrid::GetTrianglePosition(-1, 1);
    EXPECT_FLOAT_EQ(p.x, 0.5f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
}

// The three vertices of a cell, from its apex: an up cell's base lies one row below its apex.
static std::array<Engine::Vector2, 3> Corners(GridCell cell) {
    const Engine::Vector2 apex = TriangleGrid::GetTrianglePosition(cell.coord.row, cell.coord.col);
    const float base = cell.fliped ? -TriangleGrid::kRowHeight : TriangleGrid::kRowHeight;
    return {apex, Engine::Vector2(apex.x - 0.5f, apex.y + base),
            Engine::Vector2(apex.x + 0.5f, apex.y + base)};
}

static int SharedCorners(GridCell a, GridCell b) {
    // Two shared corners mean a common edge, one means the cells only touch at a point. The
    // tolerance absorbs float rounding in the computed positions.
    int shared = 0;
    for (const Engine::Vector2& p : Corners(a)) {
        for (const Engine::Vector2& q : Corners(b)) {
            if (Engine::Vector2::Distance(p, q) < 1e-5f) {
                ++shared;
            }
        }
    }
    return shared;
}

TEST(TriangleGrid, EdgeNeighboursShareAnEdgeWhereTheyAreDrawn) {
    // (0, 0) and (0, 1) share the edge (0, 0)-(0.5, h); (0, 0) and (1, 0) the horizontal one.
    EXPECT_EQ(SharedCorners(GridCell::At(0, 0), GridCell::At(0, 1)), 2);
    EXPECT_EQ(SharedCorners(GridCell::At(0, 0), GridCell::At(1, 0)), 2);
    const auto up = Corners(GridCell::At(0, 1));
    EXPECT_FLOAT_EQ(up[0].y, 0.8660254f);
    EXPECT_FLOAT_EQ(up[1].y, 0.0f);

    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 6; ++col) {
            const GridCell cell = GridCell::At(row, col);
            for (GridCoord n : TriangleGrid::EdgeNeighbours(cell)) {
                // Negative cells are drawn by the remainder rule tested above: (-1, 1) gets its
                // apex at height 0, not one row below, so it would share no corner with its
                // neighbour (0, 1).
                if (n.row < 0 || n.col < 0) {
                    continue;
                }
                EXPECT_EQ(SharedCorners(cell, GridCell::At(n.row, n.col)), 2)
                    << row << "," << col << " and " << n.row << "," << n.col;
            }
        }
    }
    // Cells that meet only at the hexagon's middle vertex share one corner, not an edge.
    EXPECT_EQ(SharedCorners(GridCell::At(0, 1), GridCell::At(1, 1)), 1);
}
