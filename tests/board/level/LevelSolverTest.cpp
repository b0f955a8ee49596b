/*
 * Checks LevelSolver's counts, solutions, completions and effort on small boards of triangular
 * cells. Boards and shapes come from the helpers below, and counts are compared with known numbers
 * and with a plain exhaustive search that shares no search code with the solver. Pieces move by
 * translation only, and a cell keeps its flip when it moves, so a shape fits only where row +
 * column has the right parity; most expected numbers follow from that. A filling is counted once
 * however equal pieces are swapped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "board/level/CellPattern.h"
#include "board/level/LevelSolver.h"

using Game::CellPattern;
using Game::GridCell;
using Game::GridCoord;
using Game::LevelPiece;
using Game::LevelSolver;
using Game::Placement;

namespace {

// No flips are passed: GridCell::At has only the row and column to derive one from.
std::vector<GridCell> Cells(std::initializer_list<std::pair<int, int>> coords) {
    std::vector<GridCell> cells;
    for (auto [row, col] : coords) {
        cells.push_back(GridCell::At(row, col));
    }
    return cells;
}

// The id can be 0 for all pieces here, because placements name a piece by its index in the list
// given to the solver.
LevelPiece Real(std::vector<GridCell> cells) {
    return {0, true, std::move(cells)};
}
LevelPiece Decoy(std::vector<GridCell> cells) {
    return {0, false, std::move(cells)};
}

// Rows from..from+rows-1, columns 0..cols-1.
std::vector<GridCell> Band(int rows, int cols) {
    std::vector<GridCell> cells;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            cells.push_back(GridCell::At(r, c));
        }
    }
    return cells;
}

// The six cells around the vertex (0.5, h).
const std::vector<GridCell> kHexagon = Cells({{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}});
// Rhombi of the three directions (two cells each) and the two trapezoids of the hexagon.
const std::vector<GridCell> kDownUp = Cells({{0, 0}, {0, 1}});
// Starts at (0, 1), not (0, 0): there it would have the parities of kDownUp and be the same shape.
// The high trapezoid starts at the odd cell (1, 0) for the same reason.
const std::vector<GridCell> kUpDown = Cells({{0, 1}, {0, 2}});
const std::vector<GridCell> kUpright = Cells({{0, 0}, {1, 0}});
const std::vector<GridCell> kLowTrapezoid = Cells({{0, 0}, {0, 1}, {0, 2}});
const std::vector<GridCell> kHighTrapezoid = Cells({{1, 0}, {1, 1}, {1, 2}});

// Independent count of distinct fillings: every real piece once, decoys optional, each board
// cell once; fillings equal when they give the same regions of the same shapes.
std::int64_t BruteForceFillings(const std::vector<GridCell>& board,
                                const std::vector<LevelPiece>& pieces) {
    std::set<GridCell> boardSet(board.begin(), board.end());
    // A filling is stored as a sorted list of pairs, the normalized shape and the cells it covers.
    // Swapping two equal pieces gives the same list, so the set keeps one of them.
    std::set<std::vector<std::pair<std::vector<GridCell>, std::vector<GridCell>>>> fillings;
    std::set<GridCell> used;
    std::vector<std::pair<std::vector<GridCell>, std::vector<GridCell>>> regions;
    // Decides piece p and recurses to the next, sharing used and regions between all levels. Each
    // level must take back what it added before it tries another place.
    std::function<void(std::size_t)> go = [&](std::size_t p) {
        if (p == pieces.size()) {
            // used holds board cells only, so equal sizes mean the whole board is covered.
            if (used.size() == boardSet.size()) {
                auto sorted = regions;
                std::sort(sorted.begin(), sorted.end());
                fillings.insert(sorted);
            }
            return;
        }
        // A decoy may be left out, and then still gets its turn on the board below. A real piece
        // has no such branch, so a real piece that fits nowhere ends this path.
        if (!pieces[p].real) {
            go(p + 1);
        }
        for (const GridCell& target : board) {
            // Puts the piece's first cell on each board cell in turn. Any position on the board
            // has its first cell on some board cell, so this reaches each translation once. Pieces
            // must not be empty, because front() is used.
            const GridCoord offset = target.coord - pieces[p].cells.front().coord;
            std::vector<GridCell> region;
            for (const GridCell& c : pieces[p].cells) {
                // The flip is carried over unchanged. A move that changes the parity gives a cell
                // the board does not have: the rhombus (0, 0), (0, 1) cannot go to (0, 1), (0, 2).
                const GridCell moved(c.coord + offset, c.fliped);
                if (!boardSet.count(moved) || used.count(moved)) {
                    break;
                }
                region.push_back(moved);
            }
            // The inner loop stops at the first cell that is off the board or taken, which leaves
            // the region short. Nothing has been added to used yet, so there is nothing to undo.
            if (region.size() != pieces[p].cells.size()) {
                continue;
            }
            // Sorted so that the stored region does not depend on the order in which the piece
            // lists its cells.
            std::sort(region.begin(), region.end());
            for (const GridCell& c : region) {
                used.insert(c);
            }
            regions.emplace_back(CellPattern::Normalize(pieces[p].cells), region);
            go(p + 1);
            regions.pop_back();
            for (const GridCell& c : region) {
                used.erase(c);
            }
        }
    };
    go(0);
    return static_cast<std::int64_t>(fillings.size());
}

}  // namespace

TEST(LevelSolver, CountsKnownFillingsOfSmallBoards) {
    struct Case {
        const char* name;
        std::vector<GridCell> board;
        std::vector<LevelPiece> pieces;
        std::int64_t fillings;
    };
    // Equal shapes count once, also when one is real and the other a decoy. With decoys filling
    // the rest, the real rhombus may stand at column 0 or 2, hence 2. In the band of seven the
    // pieces must start on even columns, so the trapezoid can lie only at 4 to 6: at 0 or 2 it
    // leaves a rhombus starting on an odd column.
    const Case cases[] = {
        {"one rhombus", Cells({{0, 0}, {0, 1}}), {Real(kDownUp)}, 1},
        {"wrong orientation", Cells({{0, 1}, {0, 2}}), {Real(kDownUp)}, 0},
        {"hexagon by trapezoids", kHexagon, {Real(kHighTrapezoid), Real(kLowTrapezoid)}, 1},
        {"hexagon by three rhombi", kHexagon, {Real(kDownUp), Real(kUpDown), Real(kUpright)}, 2},
        {"hexagon, rhombi that cannot",
         kHexagon,
         {Real(kDownUp), Real(kDownUp), Real(kUpright)},
         0},
        {"two equal rhombi swap", Band(1, 4), {Real(kDownUp), Real(kDownUp)}, 1},
        {"three equal rhombi swap", Band(1, 6), {Real(kDownUp), Real(kDownUp), Real(kDownUp)}, 1},
        {"area left over", Band(1, 4), {Real(kDownUp)}, 0},
        {"too much area", Cells({{0, 0}, {0, 1}}), {Real(kDownUp), Real(kDownUp)}, 0},
        {"decoy not needed",
         kHexagon,
         {Real(kHighTrapezoid), Decoy(kDownUp), Real(kLowTrapezoid)},
         1},
        // Boards larger than their real pieces: decoys fill the rest.
        {"decoys fill the rest", kHexagon, {Decoy(kDownUp), Real(kUpright), Decoy(kUpDown)}, 2},
        {"decoy and real of one shape swap", Band(1, 4), {Real(kDownUp), Decoy(kDownUp)}, 1},
        {"band of seven", Band(1, 7), {Real(kDownUp), Real(kLowTrapezoid), Real(kDownUp)}, 1},
    };
    for (const Case& c : cases) {
        const LevelSolver solver(c.board, c.pieces);
        // The limit of 100 is far above the expected counts, so it cannot be what ends the search.
        const Game::SolveResult result = solver.Solve(100);
        EXPECT_EQ(result.fillings, c.fillings) << c.name;
        // The expected number is checked against the exhaustive search as well, so a wrong entry
        // in the table shows up too.
        EXPECT_EQ(result.fillings, BruteForceFillings(c.board, c.pieces)) << c.name;
        EXPECT_EQ(static_cast<std::int64_t>(result.solutions.size()), result.fillings) << c.name;
        EXPECT_FALSE(result.budgetExceeded);
    }
}

TEST(LevelSolver, SolutionsPlaceEveryRealPieceAsATranslation) {
    const LevelSolver solver(kHexagon, {Real(kDownUp), Real(kUpDown), Real(kUpright)});
    const Game::SolveResult result = solver.Solve(2);
    ASSERT_EQ(result.solutions.size(), 2u);
    for (const std::vector<Placement>& solution : result.solutions) {
        ASSERT_EQ(solution.size(), 3u);
        std::set<GridCoord, std::less<>> covered;
        for (std::size_t i = 0; i < solution.size(); ++i) {
            const Placement& p = solution[i];
            // Placements come in piece order, and the cells of a placement keep the order of the
            // piece's own cells.
            EXPECT_EQ(p.piece, static_cast<int>(i));
            const std::vector<GridCell>& own = solver.pieces()[p.piece].cells;
            ASSERT_EQ(p.cells.size(), own.size());
            for (std::size_t k = 0; k < own.size(); ++k) {
                EXPECT_EQ(p.cells[k], own[k].coord + p.offset);
                covered.insert(p.cells[k]);
            }
        }
        // Three pieces of two cells make six at most, so six different cells mean that nothing
        // overlaps.
        EXPECT_EQ(covered.size(), kHexagon.size());
    }
    EXPECT_NE(result.solutions[0], result.solutions[1]);
}

TEST(LevelSolver, CountsTheTwentyLozengeTilingsOfTheHexagonOfSideTwo) {
    // Rows of 5, 7, 7 and 5 cells; twelve rhombi, four of each direction, tile it in 20 ways.
    std::vector<GridCell> hexagon;
    // First and last column of each row. The rows add up to 24 cells, which is what twelve rhombi
    // of two cells cover.
    const int from[] = {2, 1, 1, 2};
    const int to[] = {6, 7, 7, 6};
    for (int row = 0; row < 4; ++row) {
        for (int col = from[row]; col <= to[row]; ++col) {
            hexagon.push_back(GridCell::At(row, col));
        }
    }
    std::vector<LevelPiece> pieces;
    // Four equal pieces per direction could be assigned in 4! ways each, 13824 for one tiling. The
    // expected 20 therefore also checks that equal pieces are not told apart.
    for (int i = 0; i < 4; ++i) {
        pieces.push_back(Real(kDownUp));
        pieces.push_back(Real(kUpDown));
        pieces.push_back(Real(kUpright));
    }
    const LevelSolver solver(hexagon, pieces);
    const Game::SolveResult all = solver.Solve(1000);
    EXPECT_EQ(all.fillings, 20);
    EXPECT_FALSE(all.budgetExceeded);
    // Keyed by the covered cells without piece numbers. Two solutions that differed only in which
    // equal rhombus lies where would fall together and bring the size below 20.
    std::set<std::vector<std::vector<GridCoord>>> distinct;
    for (const std::vector<Placement>& solution : all.solutions) {
        std::vector<std::vector<GridCoord>> regions;
        for (const Placement& p : solution) {
            regions.push_back(p.cells);
        }
        std::sort(regions.begin(), regions.end());
        distinct.insert(regions);
    }
    EXPECT_EQ(distinct.size(), 20u);

    // The first argument caps the fillings that are counted, the second the search nodes. Only
    // running out of nodes is checked here as an exceeded budget.
    EXPECT_EQ(solver.Solve(2).fillings, 2);
    const Game::SolveResult cut = solver.Solve(1000, 3);
    EXPECT_TRUE(cut.budgetExceeded);
    EXPECT_LE(cut.nodes, 3);
    // The structure is whole again after a search that stopped early.
    EXPECT_EQ(solver.Solve(1000).fillings, 20);
}

TEST(LevelSolver, MatchesAnIndependentCountOnMixedPieces) {
    const std::vector<std::vector<GridCell>> shapes = {kDownUp,
                                                       kUpDown,
                                                       kUpright,
                                                       kLowTrapezoid,
                                                       kHighTrapezoid,
                                                       Cells({{0, 1}, {0, 2}, {1, 2}}),
                                                       Cells({{0, 0}, {1, 0}, {1, 1}}),
                                                       Cells({{0, 0}, {0, 1}, {0, 2}, {0, 3}}),
                                                       Cells({{0, 1}, {1, 1}, {1, 2}, {1, 3}})};
    // Twelve cells, while shapes have two to four. With at most four pieces, that leaves three
    // pieces of four cells or four pieces such as 3 + 3 + 3 + 3 or 2 + 3 + 3 + 4.
    const std::vector<GridCell> board = Band(2, 6);
    int checked = 0;
    // Every multiset of shapes whose area is the board's, built up in index order.
    std::vector<int> chosen;
    std::function<void(std::size_t, std::size_t)> pick = [&](std::size_t from, std::size_t area) {
        if (area == board.size()) {
            std::vector<LevelPiece> pieces;
            for (int s : chosen) {
                pieces.push_back(Real(shapes[s]));
            }
            const LevelSolver solver(board, pieces);
            // A failed ASSERT returns from this lambda only, so the other combinations are still
            // tried; the failed one is not counted in checked.
            ASSERT_EQ(solver.Solve(1000).fillings, BruteForceFillings(board, pieces));
            ++checked;
            return;
        }
        for (std::size_t s = from; s < shapes.size(); ++s) {
            // The limit of four pieces keeps the exhaustive search short.
            if (area + shapes[s].size() <= board.size() && chosen.size() < 4) {
                chosen.push_back(static_cast<int>(s));
                // Passes s and not s + 1, so a shape can be chosen again, while earlier shapes
                // cannot. Each multiset comes up once.
                pick(s, area + shapes[s].size());
                chosen.pop_back();
            }
        }
    };
    pick(0, 0);
    // Guards against a test that passes because hardly any combination reached the board's area.
    EXPECT_GT(checked, 20);
}

TEST(LevelSolver, CompletesAPartlyPlacedBoard) {
    const LevelSolver solver(kHexagon, {Real(kDownUp), Real(kUpDown), Real(kUpright)});
    // The upright rhombus on the left column leaves one way to finish.
    const Placement left{2, GridCoord(0, 0), {GridCoord(0, 0), GridCoord(1, 0)}};
    // The result holds just the pieces still to be placed, in piece order. With column 0 taken,
    // the pairs (1, 1), (1, 2) and (0, 1), (0, 2) remain, one for each other direction.
    const auto rest = solver.Complete({left});
    ASSERT_TRUE(rest.has_value());
    ASSERT_EQ(rest->size(), 2u);
    EXPECT_EQ((*rest)[0].piece, 0);
    EXPECT_EQ((*rest)[0].cells, (std::vector<GridCoord>{{1, 1}, {1, 2}}));
    EXPECT_EQ((*rest)[1].piece, 1);
    EXPECT_EQ((*rest)[1].cells, (std::vector<GridCoord>{{0, 1}, {0, 2}}));

    // Everything placed: nothing left to do.
    std::vector<Placement> all = *rest;
    all.push_back(left);
    const auto done = solver.Complete(all);
    // An empty list means the board is finished; no value at all means it cannot be finished.
    // Callers have to tell the two apart.
    ASSERT_TRUE(done.has_value());
    EXPECT_TRUE(done->empty());

    // No pieces placed: a whole filling.
    const auto fromEmpty = solver.Complete({});
    ASSERT_TRUE(fromEmpty.has_value());
    EXPECT_EQ(fromEmpty->size(), 3u);
}

TEST(LevelSolver, ReportsBoardsThatCannotBeFinishedFromHere) {
    const LevelSolver solver(kHexagon, {Real(kHighTrapezoid), Real(kLowTrapezoid), Decoy(kDownUp)});
    const std::vector<GridCoord> decoyCells = {GridCoord(0, 0), GridCoord(0, 1)};
    struct Case {
        const char* name;
        std::vector<Placement> placed;
    };
    // The first case is well formed, but the trapezoids need all six cells and the decoy takes
    // two. The others are placements that cannot stand: off the board, overlapping, repeated, with
    // one cell of three, or with an index beyond the three pieces. They give the same empty
    // answer.
    const Case cases[] = {
        {"decoy on the board", {{2, GridCoord(0, 0), decoyCells}}},
        {"cell off the board", {{0, GridCoord(1, 1), {{2, 1}, {2, 2}, {2, 3}}}}},
        {"overlap",
         {{2, GridCoord(0, 0), decoyCells}, {1, GridCoord(0, 0), {{0, 0}, {0, 1}, {0, 2}}}}},
        {"same piece twice",
         {{1, GridCoord(0, 0), {{0, 0}, {0, 1}, {0, 2}}},
          {1, GridCoord(0, 0), {{0, 0}, {0, 1}, {0, 2}}}}},
        {"wrong cell count", {{1, GridCoord(0, 0), {{0, 0}}}}},
        {"no such piece", {{7, GridCoord(0, 0), decoyCells}}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(solver.Complete(c.placed).has_value()) << c.name;
    }

    // A piece that lies wrong: in a band of seven the trapezoid only fits at the right end.
    const LevelSolver band(Band(1, 7), {Real(kDownUp), Real(kDownUp), Real(kLowTrapezoid)});
    // At columns 2 to 4 the trapezoid leaves 0, 1 and 5, 6. The second pair starts on an odd
    // column, where this rhombus does not fit.
    EXPECT_FALSE(band.Complete({{2, GridCoord(0, 2), {{0, 2}, {0, 3}, {0, 4}}}}).has_value());
    const auto right = band.Complete({{2, GridCoord(0, 4), {{0, 4}, {0, 5}, {0, 6}}}});
    ASSERT_TRUE(right.has_value());
    EXPECT_EQ(right->size(), 2u);
    // With one of two equal pieces placed, the other still finishes the board.
    const auto second = band.Complete({{1, GridCoord(0, 0), {{0, 0}, {0, 1}}}});
    ASSERT_TRUE(second.has_value());
    ASSERT_EQ(second->size(), 2u);
    // Piece 1 is the one already placed, so the remaining rhombus must be reported as piece 0 and
    // not as its equal.
    EXPECT_EQ((*second)[0].piece, 0);
    EXPECT_EQ((*second)[0].cells, (std::vector<GridCoord>{{0, 2}, {0, 3}}));
}

TEST(LevelSolver, ListsEveryTranslationOntoTheEmptyBoard) {
    const LevelSolver solver(Band(2, 6), {Real(kDownUp), Real(kUpright), Real(Cells({{3, 3}}))});
    // In row 0 the rhombus starts at columns 0, 2 and 4, in row 1 at 1 and 3, which makes 5. The
    // upright one needs an even column: 3 places. The single cell (3, 3) is off this board, but
    // its shape fits the 6 even cells of the 12.
    EXPECT_EQ(solver.PlacementsOf(0).size(), 5u);
    EXPECT_EQ(solver.PlacementsOf(1).size(), 3u);
    EXPECT_EQ(solver.PlacementsOf(2).size(), 6u);
    for (const Placement& p : solver.PlacementsOf(1)) {
        EXPECT_EQ(p.cells[1] - p.cells[0], GridCoord(1, 0));
    }
}

TEST(LevelSolver, TrialEffortTriesEveryPieceAtLeastOnce) {
    const LevelSolver trapezoids(kHexagon, {Real(kHighTrapezoid), Real(kLowTrapezoid)});
    // Each trapezoid has one place on the hexagon, so one try per piece adds up to 2.
    EXPECT_EQ(trapezoids.TrialEffort(), 2);
    const LevelSolver none(kHexagon, {Real(kDownUp), Real(kDownUp), Real(kUpright)});
    // This board has no filling, yet finding that out still costs tries. The argument in the next
    // line is an upper limit on them.
    EXPECT_GT(none.TrialEffort(), 0);
    EXPECT_LE(none.TrialEffort(2), 2);
}
