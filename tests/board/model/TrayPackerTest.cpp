/*
 * Checks how pieces are laid out in the tray. Each piece is reduced to offsets from its first
 * cell, and Pack answers with one anchor per piece, so a cell's place is anchor plus offset. Every
 * placed cell blocks itself and the cells touching it, which keeps the pieces apart. When a piece
 * finds no room the grid grows and packing starts over, and the layout's notes record the passes,
 * the growth and the pieces that cannot fit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "board/level/GridEdges.h"
#include "board/model/TrayPacker.h"

namespace {

using Game::GridCell;
using Game::GridCoord;
using Game::TrayLayout;
using Game::TrayNote;
using Game::TrayPacker;

// The first coordinate becomes the anchor, so the order of the list matters. Orientation comes
// from the coordinates as given, before they are made relative.
TrayPacker::Offsets OffsetsOf(const std::vector<GridCoord>& coords) {
    std::vector<GridCell> cells;
    for (const GridCoord& c : coords) {
        cells.push_back(GridCell::At(c.row, c.col));
    }
    return TrayPacker::GetBoxesOffsets(cells);
}

std::vector<TrayPacker::Offsets> Singles(int n) {
    return std::vector<TrayPacker::Offsets>(static_cast<std::size_t>(n), OffsetsOf({{0, 0}}));
}

int Count(const TrayLayout& layout, TrayNote::Kind kind) {
    int n = 0;
    for (const TrayNote& note : layout.notes) {
        n += note.kind == kind ? 1 : 0;
    }
    return n;
}

TEST(TrayPacker, TheScaleAndTheRowsFollowTheNumberOfPieces) {
    struct Case {
        int pieces;
        float scale;
        int rows;
    };
    // The rows follow the number of pieces between two bounds: 3 pieces still get 6 rows, 8 get 8,
    // and 15 get only 12.
    for (const Case& c : std::vector<Case>{{1, 0.5f, 6},
                                           {3, 0.5f, 6},
                                           {4, 0.35f, 6},
                                           {6, 0.35f, 6},
                                           {7, 0.3f, 7},
                                           {8, 0.3f, 8},
                                           {9, 0.25f, 9},
                                           {15, 0.25f, 12}}) {
        SCOPED_TRACE(c.pieces);
        EXPECT_EQ(TrayPacker::ScaleFactor(c.pieces), c.scale);
        TrayPacker tray;
        const TrayLayout layout = tray.Pack(Singles(c.pieces));
        EXPECT_EQ(tray.placeRow, c.rows);
        EXPECT_EQ(tray.placeCol, TrayPacker::kStartCols);
        EXPECT_EQ(layout.anchors.size(), static_cast<std::size_t>(c.pieces));
        // A single pass means that the grid never grew, so the rows and columns checked above are
        // the starting size.
        EXPECT_EQ(Count(layout, TrayNote::Kind::PassAttempts), 1);
        // A square tray starts as many columns as twice its rows: about as wide as tall.
        TrayPacker square;
        // Has to be set before Pack, which works out the starting columns.
        square.square = true;
        square.Pack(Singles(c.pieces));
        EXPECT_EQ(square.placeRow, c.rows);
        EXPECT_EQ(square.placeCol, 2 * c.rows);
    }
}

TEST(TrayPacker, OffsetsAreRelativeToTheFirstCellAndARepeatedCellCountsOnce) {
    const std::vector<GridCell> cells = {GridCell::At(1, 1), GridCell::At(1, 2), GridCell::At(0, 1),
                                         GridCell::At(1, 2)};
    // Taken from (1, 1): (1, 2) becomes (0, 1) and (0, 1) becomes (-1, 0). The flags stay those of
    // the original cells, and the second (1, 2) is dropped.
    const TrayPacker::Offsets expected = {{{0, 0}, false}, {{0, 1}, true}, {{-1, 0}, true}};
    EXPECT_EQ(TrayPacker::GetBoxesOffsets(cells), expected);
    EXPECT_TRUE(TrayPacker::GetBoxesOffsets({}).empty());
}

TEST(TrayPacker, FillMarksTheCellAndTheTwelveThatMeetItAndNothingOutsideTheGrid) {
    TrayPacker tray;
    TrayPacker::BoolGrid flips(6, std::vector<bool>(24));
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 24; ++c) {
            flips[r][c] = GridCoord::IsFliped(r, c);
        }
    }
    struct Case {
        GridCoord cell;
        int marked;
    };
    // (2, 5) points up: its horizontal edge is at the bottom, towards row 1. (0, 0) lies in a
    // corner: of its thirteen, six are inside the grid.
    for (const Case& c : {Case{{2, 5}, 13}, Case{{2, 4}, 13}, Case{{0, 0}, 6}}) {
        SCOPED_TRACE(c.cell.col);
        TrayPacker::BoolGrid flags(6, std::vector<bool>(24, false));
        tray.Fill(flips, flags, {c.cell});
        int marked = 0;
        for (int r = 0; r < 6; ++r) {
            for (int col = 0; col < 24; ++col) {
                marked += flags[r][col] ? 1 : 0;
            }
        }
        EXPECT_EQ(marked, c.marked);
        const int across =
            Game::GridEdges::AcrossHorizontal(c.cell, flips[c.cell.row][c.cell.col]).row;
        // Two columns away is marked only on the side of the horizontal edge, so this tells the
        // wide row from the narrow one beyond the apex.
        if (across >= 0 && c.cell.col >= 2) {
            EXPECT_TRUE(flags[across][c.cell.col - 2]);
        }
    }
}

TEST(TrayPacker, EachPieceTakesTheFirstFitFromTheAnchorOfThePieceBefore) {
    // The first piece reaches down a row, so its first cell can only sit on row 1: (1, 0). The
    // single triangle after it would fit at (0, 4), but the search goes on from (1, 0).
    TrayPacker tray;
    const TrayLayout layout = tray.Pack({OffsetsOf({{1, 0}, {0, 0}}), OffsetsOf({{0, 0}})});
    // The first piece blocks columns 0 to 2 in both rows. From (1, 0) onwards, (1, 3) is the next
    // free cell that points the same way as the single triangle.
    EXPECT_EQ(layout.anchors, (std::vector<GridCoord>{{1, 0}, {1, 3}}));
}

TEST(TrayPacker, PlacedPiecesNeverShareACellAnEdgeOrACorner) {
    const std::vector<std::vector<GridCoord>> pieces = {
        {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 2}, {1, 3}},
        {{0, 1}, {0, 2}},
        {{2, 0}, {1, 0}, {1, 1}},
        {{0, 0}},
        {{0, 3}, {0, 4}, {0, 5}, {1, 4}},
        {{3, 3}, {2, 3}, {2, 4}, {2, 2}, {1, 3}},
        {{0, 1}},
        {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}},
        {{5, 5}, {5, 6}, {4, 6}},
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}}};
    std::vector<TrayPacker::Offsets> offsets;
    for (const auto& piece : pieces) {
        offsets.push_back(OffsetsOf(piece));
    }
    TrayPacker tray;
    const TrayLayout layout = tray.Pack(offsets);
    std::vector<std::set<GridCoord>> taken(pieces.size());
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        for (const auto& [offset, flip] : offsets[p]) {
            const GridCoord at = offset + layout.anchors[p];
            ASSERT_TRUE(tray.CheckPlaceValid(at.row, at.col));
            // An anchor of the wrong parity would turn every triangle of the piece over, so the
            // orientation is checked as well as the bounds.
            EXPECT_EQ(GridCoord::IsFliped(at.row, at.col), flip);
            taken[p].insert(at);
        }
    }
    for (std::size_t a = 0; a < pieces.size(); ++a) {
        for (std::size_t b = 0; b < pieces.size(); ++b) {
            if (a == b) {
                continue;
            }
            for (const GridCoord& cell : taken[b]) {
                // The cells that meet a cell at an edge or a corner: in its own row and in the
                // row across its horizontal edge two columns either way, in the row beyond its
                // apex one column either way.
                const bool meets = std::any_of(taken[a].begin(), taken[a].end(), [&](GridCoord o) {
                    const GridCoord d = cell - o;
                    // The wide row depends on which way o points: for (2, 5) it is row 1, and row
                    // 3 is the narrow one. These are the same thirteen cells that Fill marks.
                    const GridCoord across = Game::GridEdges::HorizontalOffset(o.Fliped());
                    return (d.row == 0 && d.col >= -2 && d.col <= 2) ||
                           (d.row == across.row && d.col >= -2 && d.col <= 2) ||
                           (d.row == -across.row && d.col >= -1 && d.col <= 1);
                });
                EXPECT_FALSE(meets) << "pieces " << a << " and " << b << " touch";
            }
        }
    }
}

TEST(TrayPacker, APieceThatDoesNotFitGrowsTheGridByRowsThenColumnsAndStartsAgain) {
    std::vector<GridCoord> band;
    for (int c = 0; c < 26; ++c) {
        band.emplace_back(0, c);
    }
    std::vector<GridCoord> tall;
    for (int r = 0; r < 7; ++r) {
        tall.emplace_back(r, 0);
    }
    struct Case {
        const char* what;
        std::vector<GridCoord> cells;
        int rows;
        int cols;
        GridCoord single;
    };
    // More rows never help a band 26 cells wide, so the rows reach 12 before the columns grow to
    // 26. The tall piece needs 7 rows and gets 8. The single triangle then takes the first cell
    // clear of the big piece: row 1 is blocked all along the band, which leaves (2, 0).
    for (const Case& c : {Case{"a band of 26 cells", band, 12, 26, {2, 0}},
                          Case{"seven rows tall", tall, 8, 24, {0, 4}}}) {
        SCOPED_TRACE(c.what);
        TrayPacker tray;
        const TrayLayout layout = tray.Pack({OffsetsOf(c.cells), OffsetsOf({{0, 0}})});
        EXPECT_EQ(tray.placeRow, c.rows);
        EXPECT_EQ(tray.placeCol, c.cols);
        EXPECT_EQ(layout.anchors, (std::vector<GridCoord>{{0, 0}, c.single}));
        // One attempts note per pass and one growth note between passes, the last naming the
        // row count.
        const int grown = Count(layout, TrayNote::Kind::Grown);
        EXPECT_GE(grown, 1);
        // The first pass runs before any growth, hence one pass more than growth steps.
        EXPECT_EQ(Count(layout, TrayNote::Kind::PassAttempts), grown + 1);
        EXPECT_EQ(layout.notes[layout.notes.size() - 2], (TrayNote{TrayNote::Kind::Grown, c.rows}));
        EXPECT_EQ(layout.notes.back().kind, TrayNote::Kind::PassAttempts);
    }
}

TEST(TrayPacker, APieceThatCanNeverFitIsToldOfAndLeftAtTheOriginWhileTheOthersArePacked) {
    // Thirteen rows: one more than the grid ever has.
    TrayPacker tray;
    const TrayLayout layout =
        tray.Pack({OffsetsOf({{0, 0}}), OffsetsOf({{0, 0}, {12, 0}}), OffsetsOf({{0, 0}, {0, 1}})});
    // The grid must reach its full size in both directions before a piece is given up.
    EXPECT_EQ(tray.placeRow, TrayPacker::kRowLimit);
    EXPECT_EQ(tray.placeCol, TrayPacker::kMaxCols);
    int doesNotFit = -1;
    for (const TrayNote& note : layout.notes) {
        if (note.kind == TrayNote::Kind::DoesNotFit) {
            // The value is still -1 only if no such note came before, so a second one would fail
            // here.
            EXPECT_EQ(doesNotFit, -1) << "told once";
            doesNotFit = note.value;
        }
        EXPECT_NE(note.kind, TrayNote::Kind::NoRoom);
    }
    // The note carries the piece's index in the packed list.
    EXPECT_EQ(doesNotFit, 1);
    EXPECT_EQ(layout.anchors[1], (GridCoord{0, 0}));
    // The others keep clear of the stray's cell at the origin and its margin.
    EXPECT_EQ(layout.anchors[0], (GridCoord{0, 4}));
    // The stray blocks columns 0 to 2 of row 0, even for the piece listed before it. The triangle
    // at (0, 4) blocks up to column 6, and (0, 7) points the wrong way, so the pair starts at (0,
    // 8).
    EXPECT_EQ(layout.anchors[2], (GridCoord{0, 8}));
}

}  // namespace
