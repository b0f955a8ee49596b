/*
 * Feeds the level reader texts at and beyond its bounds and checks that each one beyond is refused
 * whole, with a single exact message. Two small builders write levels of any size as JSON, so a
 * case can sit exactly on a bound or one past it. Further tests cover the coordinate arithmetic at
 * the ends of int, the battle's handling of a refused level and the separate, stricter check for
 * shipping.
 */
#include <gtest/gtest.h>

#include <climits>

#include <fmt/format.h>

#include "BoardRun.h"
#include "board/Battle.h"
#include "board/level/CellPattern.h"
#include "board/level/LevelCheck.h"
#include "board/level/LevelFile.h"
#include "support/Files.h"
#include "support/HeapMeter.h"
#include "support/LogCapture.h"

namespace {

using Game::GridCell;
using Game::GridCoord;
using Game::LevelFile;
using Game::LevelLimits;

// A level of pieces decoys of two cells each, side by side in row 0.
std::string Pairs(int pieces) {
    // Ids run from 1 to 12 and start over, so the thirteenth piece has id 1 again. Piece i takes
    // columns 2i and 2i + 1: Pairs(2) fills columns 0 to 3.
    std::string text = "[";
    for (int i = 0; i < pieces; ++i) {
        text += fmt::format(R"({}{{"id": {}, "real": 0, "shape": [[0, {}, {}], [0, {}, {}]]}})",
                            i ? "," : "", i % 12 + 1, 2 * i, 0, 2 * i + 1, 1);
    }
    return text + "]";
}

// One real piece of cells cells in a row.
std::string Band(int cells) {
    // The third number of each cell alternates with the column, matching the orientation rule for
    // row 0, where odd columns are flipped.
    std::string shape;
    for (int c = 0; c < cells; ++c) {
        shape += fmt::format("{}[0, {}, {}]", c ? "," : "", c, c % 2);
    }
    return R"([{"id": 1, "shape": [)" + shape + "]}]";
}

TEST(LevelFileBounds, ATextBeyondTheReadingBoundsIsRefusedWholeWithOneMessage) {
    // The cases take their sizes from these limits, but the expected messages spell the numbers
    // out, so changing a limit means changing the messages too.
    const LevelLimits limits;
    struct Case {
        std::string what;
        std::string text;
        std::string error;
    };
    // A text may break several bounds, and the order of the checks decides which is named: 100,000
    // pieces are refused for their bytes, not their count. The 100,000 brackets stay under 262144
    // bytes and so reach the nesting check. The NUL is joined on as a string of its own because a
    // plain literal would end there; the level before it is 33 bytes long, which puts the NUL at
    // offset 33.
    const std::vector<Case> cases = {
        {"100,000 pieces", Pairs(100000),
         fmt::format("level_7: not a level file (a JSON array of pieces): it holds {} bytes, more "
                     "than 262144",
                     Pairs(100000).size())},
        {"one piece too many", Pairs(limits.maxFilePieces + 1),
         "level_7: not a level file (a JSON array of pieces): it holds 33 pieces, more than 32"},
        {"a piece of one cell too many", Band(limits.maxFileCellsPerPiece + 1),
         "level_7: not a level file (a JSON array of pieces): piece 1 holds 33 cells, more than "
         "32"},
        {"a row at the top of 32 bits", R"([{"id": 1, "shape": [[2147483647, 0, 1]]}])",
         "level_7: not a level file (a JSON array of pieces): piece 1 has a cell at (2147483647, "
         "0), beyond 4096 either way"},
        {"a column at the bottom of 32 bits",
         R"([{"id": 2, "shape": [[0, 0, 0], [0, -2147483648, 0]]}])",
         "level_7: not a level file (a JSON array of pieces): piece 2 has a cell at (0, "
         "-2147483648), beyond 4096 either way"},
        {"a NUL byte after a good level",
         std::string(R"([{"id": 1, "shape": [[0, 0, 0]]}])") + std::string(1, '\0') + "junk",
         "level_7: not a level file (a JSON array of pieces): not valid JSON (a NUL byte at byte "
         "33)"},
        {"nesting without end", std::string(100000, '['),
         "level_7: not a level file (a JSON array of pieces): it is nested more than 16 levels "
         "deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Game::LevelReadResult read = LevelFile::Read("level_7", c.text);
        EXPECT_FALSE(read.ok());
        // Comparing the whole list demands exactly one error, with nothing reported after the
        // first bound is broken.
        EXPECT_EQ(read.errors, std::vector<std::string>{c.error});
    }
    // At the bounds a level still reads.
    EXPECT_TRUE(LevelFile::Read("level_7", Pairs(limits.maxFilePieces)).ok());
    // The bounds are inclusive: 32 pieces, 32 cells and coordinate 4096 are all accepted.
    EXPECT_TRUE(LevelFile::Read("level_7", Band(limits.maxFileCellsPerPiece)).ok());
    EXPECT_TRUE(LevelFile::Read("level_7", R"([{"id": 1, "shape": [[4096, 4096, 0]]}])").ok());
}

// The fuzzer's find in the reader before its bounds: a decoy cell at column 2^31 - 1, whose
// orientation test overflowed.
TEST(LevelFileBounds, TheFuzzersOrientationOverflowIsRefusedAtTheReader) {
    const Game::LevelReadResult read = LevelFile::Read(
        "level_7", Testing::Files::Source(
                       "fuzz/regressions/level_file/orientation-overflow-found-by-fuzzing.json"));
    EXPECT_EQ(read.errors, std::vector<std::string>{
                               "level_7: not a level file (a JSON array of pieces): piece 9 "
                               "has a cell at (3, 2147483647), beyond 4096 either way"});
}

TEST(LevelFileBounds, OrientationAndSpansHoldAtTheEndsOf32Bits) {
    // A cell is flipped when row plus column is odd. INT_MAX is odd and INT_MIN even, so the
    // expected answers follow from parity even where the sum itself would not fit an int.
    EXPECT_TRUE(GridCoord::IsFliped(INT_MAX, 0));
    EXPECT_FALSE(GridCoord::IsFliped(INT_MAX, INT_MAX));
    EXPECT_TRUE(GridCoord::IsFliped(INT_MIN, INT_MAX));
    EXPECT_FALSE(GridCoord::IsFliped(INT_MIN, INT_MIN));
    // Negative sums need care, as -1 % 2 is -1 in C++ and a comparison with 1 would miss it.
    EXPECT_TRUE(GridCoord::IsFliped(-1, 0));
    EXPECT_FALSE(GridCoord::IsFliped(-3, 5));
    const std::vector<GridCell> ends = {GridCell(INT_MIN, INT_MIN, false),
                                        GridCell(INT_MAX, INT_MAX, false)};
    // The true span is 2^32 rows, more than an int holds, so the result stops at INT_MAX. An
    // ordinary span counts both ends: -2 to 3 is 6.
    EXPECT_EQ(Game::CellPattern::RowSpan(ends), INT_MAX);
    EXPECT_EQ(Game::CellPattern::ColSpan(ends), INT_MAX);
    EXPECT_EQ(Game::CellPattern::RowSpan({GridCell(-2, 0, false), GridCell(3, 0, true)}), 6);
}

// The game refuses such a level before it builds anything of it, fast and in little memory.
TEST(LevelFileBounds, TheBattleBuildsNothingOfALevelBeyondTheBounds) {
    Testing::LogCapture log;
    Testing::BoardRun run({{3, Pairs(100000)}});
    // Declared outside the block so that it outlives the meter, which measures Start alone; the
    // large text was already built with the run.
    std::size_t peak = 0;
    Game::Battle* battle = nullptr;
    {
        Testing::HeapMeter meter;
        battle = &run.Start(3);
        peak = meter.PeakBytes();
    }
    // A few frames more show that nothing is built late either.
    run.Step(3);
    EXPECT_TRUE(battle->Shapes().empty());
    EXPECT_TRUE(battle->ChessboardBoxes().empty());
    ASSERT_EQ(log.errors().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the byte count open.
    EXPECT_EQ(
        log.errors()[0].rfind("level_3: not a level file (a JSON array of pieces): it holds ", 0),
        0u)
        << log.errors()[0];
    if (Testing::HeapMeter::Available()) {
        EXPECT_LT(peak, 64u * 1024 * 1024);
    }
}

TEST(LevelFileBounds, TheShippingCheckStillReportsItsOwnRulesWithinTheReadingBounds) {
    // Thirteen pieces lie between the two limits: within the reader's 32, but above the 12 that a
    // shipped level may have.
    const Game::LevelReport report = Game::LevelCheck::Check("level_2", Pairs(13));
    bool found = false;
    for (const std::string& problem : report.problems) {
        // Other problems may be reported as well, so one matching entry is enough.
        found = found || problem.find("13 pieces; at most 12") != std::string::npos;
    }
    EXPECT_TRUE(found);
}

}  // namespace
