/*
 * Exercises the board model without a view: small levels are built in code, and a predicate stands
 * in for the question of which board cell lies under which triangle. A move runs in two steps,
 * since CheckPlaceDown only answers where a piece would land and Place then records it. From that
 * state follow the filled cells, the win test, the hints, the removal of decoys and the data
 * handed to the solver. Model indices follow the file order, while hints, decoys and solver data
 * follow the dealt order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/level/FixedShuffle.h"
#include "board/level/PlacementRule.h"
#include "board/model/BoardModel.h"

namespace {

using Game::BoardModel;
using Game::DropResult;
using Game::GridCell;
using Game::GridCoord;
using Game::Level;
using Game::LevelPiece;

// Cells by the grid's own orientation rule.
std::vector<GridCell> Cells(const std::vector<GridCoord>& coords) {
    std::vector<GridCell> cells;
    for (const GridCoord& c : coords) {
        cells.push_back(GridCell::At(c.row, c.col));
    }
    return cells;
}

// A level as the reader gives it: the board is the real pieces' cells in order.
Level Make(const std::vector<LevelPiece>& pieces) {
    Level level;
    level.name = "level_1";
    level.pieces = pieces;
    for (const LevelPiece& p : pieces) {
        // Decoys stay in the piece list but add no board cells, so a board is exactly as large as
        // its real pieces together.
        if (p.real) {
            level.boardCells.insert(level.boardCells.end(), p.cells.begin(), p.cells.end());
        }
    }
    return level;
}

// Piece 1 on (0, 0)-(0, 1), piece 2 on (0, 2)-(0, 3), both of one shape; decoys 5 (the same
// shape) and 6 (one triangle).
Level TwoPiecesTwoDecoys() {
    return Make({{1, true, Cells({{0, 0}, {0, 1}})},
                 {2, true, Cells({{0, 2}, {0, 3}})},
                 {5, false, Cells({{0, 0}, {0, 1}})},
                 {6, false, Cells({{0, 0}})}});
}

// What the view would answer: cell i of the piece lies over the board cells listed for it.
BoardModel::Over Lists(std::vector<std::vector<int>> under) {
    // The closure owns its lists, so callers may pass temporaries. A triangle past the end of the
    // lists lies over nothing.
    return [under = std::move(under)](std::size_t i, int cell) {
        return i < under.size() &&
               std::find(under[i].begin(), under[i].end(), cell) != under[i].end();
    };
}

// The piece drawn moved by offset: each cell lies over the board cell at its moved coordinate.
BoardModel::Over Moved(const BoardModel& board, int piece, GridCoord offset) {
    // The board is captured by reference and must outlive the predicate. Only coordinates are
    // compared here; orientation and filled cells are left for CheckPlaceDown to judge.
    return [&board, piece, offset](std::size_t i, int cell) {
        return board.cell(cell).rowAndCol == board.piece(piece).cells[i].coord + offset;
    };
}

// The model index of the piece with that id.
int PieceOf(const BoardModel& board, int id) {
    for (std::size_t p = 0; p < board.pieces().size(); ++p) {
        if (board.pieces()[p].shapeID == id) {
            return static_cast<int>(p);
        }
    }
    // Throwing stops a test that names a wrong id, where a returned -1 would travel on as an
    // index.
    throw std::logic_error("no piece " + std::to_string(id));
}

// Places a piece the way a drop does: the cells and the right-place flag come from the drop test
// and are not made up here. The target cells must be free. A failed assertion returns from this
// helper only, so the calling test goes on with the piece not placed.
void PlaceAt(BoardModel& board, int piece, GridCoord offset) {
    const DropResult drop = board.CheckPlaceDown(piece, Moved(board, piece, offset), false);
    ASSERT_TRUE(drop.lands);
    board.Place(piece, drop.cells, drop.inRightPlace);
}

TEST(BoardModel, IsBuiltInBoardAndFileOrderAndDealtByTheFixedShuffle) {
    std::vector<LevelPiece> pieces;
    for (int id = 1; id <= 9; ++id) {
        // Ids 3, 6 and 9 become decoys, which leaves six board cells. Id 8 is the last real piece,
        // so its cell (0, 16) has index 5.
        pieces.push_back({id, id % 3 != 0, Cells({{0, 2 * id}})});
    }
    const BoardModel board(Make(pieces));
    ASSERT_EQ(board.cells().size(), 6u);
    EXPECT_EQ(board.cells()[0].rowAndCol, (GridCoord{0, 2}));
    EXPECT_EQ(board.cells()[5].rowAndCol, (GridCoord{0, 16}));
    EXPECT_EQ(board.CellAt({0, 16}), 5);
    EXPECT_EQ(board.CellAt({0, 6}), -1) << "a decoy's cell is no board cell";
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        EXPECT_EQ(board.pieces()[p].shapeID, pieces[p].id);
        EXPECT_EQ(board.pieces()[p].Real, pieces[p].real);
        EXPECT_FALSE(board.pieces()[p].Placed);
        EXPECT_TRUE(board.pieces()[p].TouchEnable);
    }
    // The deal is a permutation of model indices made with a fixed seed; the piece list itself
    // keeps the file order, as checked above.
    std::vector<int> dealt(9);
    std::iota(dealt.begin(), dealt.end(), 0);
    Game::FixedShuffle::Shuffle(dealt, BoardModel::kShuffleSeed);
    EXPECT_EQ(board.deal(), dealt);
    EXPECT_EQ(BoardModel(Make(pieces)).deal(), dealt) << "the same on every build";
    // Without this, a shuffle that moved nothing would pass the comparisons above.
    EXPECT_NE(dealt, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(BoardModel, APieceLandsAsATranslationOfItselfOnFreeCellsOfItsOrientation) {
    // Piece 1 is two triangles side by side; pieces 2 and 3 give the board (2, 2) to (2, 5);
    // decoy 4 has two unflipped cells two columns apart.
    const Level level = Make({{1, true, Cells({{0, 0}, {0, 1}})},
                              {2, true, Cells({{2, 4}, {2, 5}})},
                              {3, true, Cells({{2, 2}, {2, 3}})},
                              {4, false, Cells({{0, 0}, {0, 2}})}});
    // Used only to look up indices. Each case builds its own board from the same level, so the
    // indices hold there too.
    const BoardModel empty(level);
    const int c00 = empty.CellAt({0, 0});
    const int c01 = empty.CellAt({0, 1});
    const int c22 = empty.CellAt({2, 2});
    const int c23 = empty.CellAt({2, 3});
    const int c24 = empty.CellAt({2, 4});
    const int c25 = empty.CellAt({2, 5});
    // The case of the first free cell rests on this order. With (2, 4) and (2, 2) both under the
    // first triangle, (2, 4) is taken; the second triangle over (2, 3) then breaks the shape, and
    // the drop fails although (2, 2) with (2, 3) would have fitted.
    ASSERT_LT(c24, c22) << "board order: piece 2's cells before piece 3's";
    struct Case {
        const char* what;
        int piece;
        std::vector<std::vector<int>> under;
        bool fill24;  // piece 2 lies on its own cells first
        bool lands;
        bool inRightPlace;
        std::vector<int> cells;
    };
    // Landing needs one common offset for all triangles. Moving by (2, 4) takes (0, 0) and (0, 1)
    // to (2, 4) and (2, 5), while the decoy over (0, 0) and (2, 2) would need (0, 0) for one cell
    // and (2, 0) for the other.
    const std::vector<Case> cases = {
        {"on its own cells", 0, {{c00}, {c01}}, false, true, true, {c00, c01}},
        {"moved by (2, 4)", 0, {{c24}, {c25}}, false, true, false, {c24, c25}},
        {"over a filled cell", 0, {{c24}, {c25}}, true, false, false, {}},
        {"a cell of the other orientation under it does not count",
         0,
         {{c25, c24}, {c25}},
         false,
         true,
         false,
         {c24, c25}},
        {"only the first free cell in board order is tried",
         0,
         {{c24, c22}, {c23}},
         false,
         false,
         false,
         {}},
        {"a triangle over nothing", 0, {{c00}, {}}, false, false, false, {}},
        {"a cell of the other orientation", 0, {{c01}, {c01}}, false, false, false, {}},
        {"free cells that are no translation of the piece",
         3,
         {{c00}, {c22}},
         false,
         false,
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardModel board(level);
        if (c.fill24) {
            PlaceAt(board, 1, {0, 0});
        }
        const DropResult drop = board.CheckPlaceDown(c.piece, Lists(c.under), false);
        EXPECT_EQ(drop.lands, c.lands);
        // A refused drop is judged by its lands flag alone; the other fields are compared only
        // when the piece lands.
        if (c.lands) {
            EXPECT_EQ(drop.inRightPlace, c.inRightPlace);
            EXPECT_EQ(drop.cells, c.cells);
        }
    }
}

TEST(BoardModel, ThePreviewCountsABoardCellOnce) {
    // A decoy that lists one cell twice: the drop takes it, the preview does not.
    BoardModel board(Make({{1, true, Cells({{0, 0}})}, {2, false, Cells({{0, 0}, {0, 0}})}}));
    EXPECT_TRUE(board.CheckPlaceDown(1, Lists({{0}, {0}}), false).lands);
    // The last argument asks for the preview's answer. Both triangles lie over cell 0, and one
    // cell cannot count for two.
    EXPECT_FALSE(board.CheckPlaceDown(1, Lists({{0}, {0}}), true).lands);
}

TEST(BoardModel, TheDropTestAcceptsExactlyThePlacementRulesTranslationsOntoFreeCells) {
    // Every piece of a small level, at every offset that keeps one of its cells on the board,
    // with another piece lying on the board: where the rule covers free cells, the piece lands
    // there; elsewhere it does not.
    BoardModel board(Make({{1, true, Cells({{0, 0}, {0, 1}})},
                           {2, true, Cells({{0, 2}, {0, 3}})},
                           {3, true, Cells({{0, 4}, {0, 5}})},
                           {4, true, Cells({{1, 0}, {1, 1}})},
                           {5, true, Cells({{1, 2}, {1, 3}})},
                           {6, true, Cells({{1, 4}, {1, 5}})},
                           {7, false, Cells({{0, 0}, {0, 1}, {1, 1}})}}));
    // Fills (1, 2) and (1, 3), so that some offsets fit the board's shape but meet cells already
    // taken.
    PlaceAt(board, 4, {0, 0});
    const std::vector<GridCell> cells = board.BoardCells();
    // Cover answers with positions in the cell list, so this map must be built from the same list
    // in the same order. They can then be compared directly with the drop's cells.
    std::unordered_map<GridCoord, int> index;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        index.emplace(cells[i].coord, static_cast<int>(i));
    }
    int landed = 0;
    for (int piece : {0, 3, 6}) {
        for (int row = -3; row <= 3; ++row) {
            for (int col = -6; col <= 6; ++col) {
                SCOPED_TRACE(testing::Message()
                             << "piece " << piece << " at " << row << ", " << col);
                const GridCoord offset(row, col);
                const auto cover =
                    Game::PlacementRule::Cover(cells, index, board.piece(piece).cells, offset);
                // Cover knows only the board's shape, so the filled cells have to be ruled out
                // separately.
                const bool free = cover && std::none_of(cover->begin(), cover->end(), [&](int c) {
                                      return board.cell(c).Filled;
                                  });
                const DropResult drop =
                    board.CheckPlaceDown(piece, Moved(board, piece, offset), false);
                EXPECT_EQ(drop.lands, free);
                if (free) {
                    EXPECT_EQ(drop.cells, *cover);
                    ++landed;
                }
            }
        }
    }
    // Keeps the loop from passing because nothing ever lands. Pieces 0, 3 and 6 have 3, 4 and 2
    // free positions here, nine in all.
    EXPECT_GE(landed, 8);
}

TEST(BoardModel, FilledFollowsThePiecesOnTheBoard) {
    BoardModel board(TwoPiecesTwoDecoys());
    const int a = PieceOf(board, 1);
    // Piece 1 moved two columns lies on cells 2 and 3, which belong to piece 2. It counts as
    // placed, but not as in its right place.
    PlaceAt(board, a, {0, 2});
    EXPECT_TRUE(board.piece(a).Placed);
    EXPECT_FALSE(board.piece(a).InRightPlace);
    EXPECT_EQ(board.piece(a).placeBoxes, (std::vector<int>{2, 3}));
    EXPECT_TRUE(board.cell(2).Filled);
    EXPECT_TRUE(board.cell(3).Filled);
    EXPECT_FALSE(board.cell(0).Filled);
    EXPECT_EQ(board.PlacedPieces(), std::vector<int>{a});

    board.TakeOff(a);
    EXPECT_FALSE(board.piece(a).Placed);
    EXPECT_TRUE(board.piece(a).placeBoxes.empty());
    EXPECT_FALSE(board.cell(2).Filled);
    board.TakeOff(a);
    EXPECT_TRUE(board.PlacedPieces().empty()) << "taking off a piece at home does nothing";
}

TEST(BoardModel, WonByEveryRealPieceOnItsOwnCellsOrByAFullBoard) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, GridCoord>> placed;  // piece id and offset
        bool won;
    };
    // Swapping works because both pieces have the same shape. The last case shows that a full
    // board alone does not win: decoy 5 and piece 2 fill all four cells while real piece 1 is
    // still off the board.
    const std::vector<Case> cases = {
        {"nothing placed", {}, false},
        {"one piece in its place", {{1, {0, 0}}}, false},
        {"both in their places", {{1, {0, 0}}, {2, {0, 0}}}, true},
        {"swapped: every real piece on the board, no cell free", {{1, {0, 2}}, {2, {0, -2}}}, true},
        {"a decoy on a real piece's cells", {{5, {0, 0}}, {2, {0, 0}}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardModel board(TwoPiecesTwoDecoys());
        for (const auto& [id, offset] : c.placed) {
            PlaceAt(board, PieceOf(board, id), offset);
        }
        EXPECT_EQ(board.CheckWin(), c.won);
    }
    // With no real piece to be out of place, the test for all in place holds trivially.
    EXPECT_TRUE(BoardModel(Make({{6, false, Cells({{0, 0}})}})).CheckAllInRight())
        << "a level without real pieces";
}

TEST(BoardModel, HintsTakeTheRealPiecesInDealtOrderAndReplayTheEarlierOnes) {
    BoardModel board(TwoPiecesTwoDecoys());
    // The seed decides which real piece is dealt first, so the expected order is read from the
    // deal and not written down as ids.
    std::vector<int> real;
    for (const int d : board.deal()) {
        if (board.piece(d).Real) {
            real.push_back(d);
        }
    }
    ASSERT_EQ(real.size(), 2u);

    Game::HintStep step = board.GetTips();
    EXPECT_EQ(step.shown, real[0]);
    EXPECT_TRUE(step.replayed.empty());
    EXPECT_FALSE(step.allHinted);
    EXPECT_TRUE(board.piece(real[0]).Tipsed);

    // A call first lists the pieces hinted earlier that are still out of place, then adds one new
    // piece. The second call uses up the last real piece, hence allHinted.
    step = board.GetTips();
    EXPECT_EQ(step.replayed, std::vector<int>{real[0]});
    EXPECT_EQ(step.shown, real[1]);
    EXPECT_TRUE(step.allHinted);

    step = board.GetTips();
    EXPECT_EQ(step.replayed, (std::vector<int>{real[0], real[1]}));
    EXPECT_EQ(step.shown, -1) << "nothing left: only replays";
    EXPECT_TRUE(step.allHinted);

    // A hinted piece in its right place is passed over; its hint stays marked.
    PlaceAt(board, real[0], {0, 0});
    step = board.GetTips();
    EXPECT_EQ(step.replayed, std::vector<int>{real[1]});
    EXPECT_TRUE(board.piece(real[0]).Tipsed);
}

TEST(BoardModel, APieceInItsRightPlaceBeforeTheFirstHintIsNeverHinted) {
    BoardModel board(TwoPiecesTwoDecoys());
    const int a = PieceOf(board, 1);
    const int b = PieceOf(board, 2);
    PlaceAt(board, a, {0, 0});
    // Piece 2 is the only one left to hint, so a single call both shows it and reports that all
    // are hinted, although piece 1 never gets its mark.
    const Game::HintStep step = board.GetTips();
    EXPECT_EQ(step.shown, b);
    EXPECT_TRUE(step.allHinted);
    EXPECT_FALSE(board.piece(a).Tipsed);
}

TEST(BoardModel, DecoysAreRemovedOneAtATimeInDealtOrder) {
    BoardModel board(TwoPiecesTwoDecoys());
    EXPECT_TRUE(board.CheckHasVirtualShape());
    std::vector<int> decoys;
    for (const int d : board.deal()) {
        if (!board.piece(d).Real) {
            decoys.push_back(d);
        }
    }
    // The first decoy lies on the board when it is removed: it comes off and frees its cells.
    const int first = board.NextRemovableDecoy();
    ASSERT_EQ(first, decoys[0]);
    // Both decoys contain (0, 0), so the check on cell 0 below holds whichever of them is dealt
    // first.
    PlaceAt(board, first, {0, 0});
    board.CullVirtual(first);
    EXPECT_FALSE(board.piece(first).Placed);
    EXPECT_FALSE(board.piece(first).TouchEnable);
    EXPECT_FALSE(board.cell(0).Filled);
    EXPECT_TRUE(board.CanRemoveVirtualShape());

    // The removed decoy is passed over from now on; once both are gone the answer is -1.
    EXPECT_EQ(board.NextRemovableDecoy(), decoys[1]);
    board.CullVirtual(decoys[1]);
    EXPECT_FALSE(board.CanRemoveVirtualShape());
    EXPECT_EQ(board.NextRemovableDecoy(), -1);
    EXPECT_TRUE(board.CheckHasVirtualShape()) << "removed decoys are still decoys of the level";
    EXPECT_FALSE(BoardModel(Make({{1, true, Cells({{0, 0}})}})).CheckHasVirtualShape());
}

TEST(BoardModel, GivesTheSolverTheBoardThePiecesInDealtOrderAndThosePlaced) {
    BoardModel board(TwoPiecesTwoDecoys());
    const int b = PieceOf(board, 2);
    PlaceAt(board, b, {0, -2});
    EXPECT_EQ(board.BoardCells(), Cells({{0, 0}, {0, 1}, {0, 2}, {0, 3}}));
    const std::vector<LevelPiece> dealt = board.DealtPieces();
    ASSERT_EQ(dealt.size(), board.deal().size());
    // Holds the position of piece 2 in the dealt list. The solver's placements name pieces by that
    // position, not by model index.
    std::size_t at = 0;
    for (std::size_t i = 0; i < dealt.size(); ++i) {
        const int p = board.deal()[i];
        EXPECT_EQ(dealt[i],
                  (LevelPiece{board.piece(p).shapeID, board.piece(p).Real, board.piece(p).cells}));
        at = p == b ? i : at;
    }
    const std::vector<Game::Placement> placed = board.DealtPlacements();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].piece, static_cast<int>(at));
    // The placement gives the cells the piece covers now, not its own cells (0, 2) and (0, 3).
    EXPECT_EQ(placed[0].cells, (std::vector<GridCoord>{{0, 0}, {0, 1}}));
}

TEST(BoardModel, APieceOrCellThatIsNotOnTheBoardIsTheCallersFault) {
    BoardModel board(TwoPiecesTwoDecoys());
    EXPECT_THROW(board.piece(4), std::out_of_range);
    EXPECT_THROW(board.cell(-1), std::out_of_range);
    // Cell 0 is valid and cell 9 is not. All indices must be checked before the first cell is
    // marked, or the failed call would leave cell 0 filled with no piece on it.
    EXPECT_THROW(board.Place(0, {0, 9}, true), std::out_of_range);
    EXPECT_FALSE(board.cell(0).Filled) << "a refused call changes nothing";
    EXPECT_FALSE(board.piece(0).Placed);
    EXPECT_THROW(board.CheckPlaceDown(7, Lists({}), false), std::out_of_range);
}

}  // namespace
