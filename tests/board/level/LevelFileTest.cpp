/*
 * Reads level texts through LevelFile::Read and checks both sides of its result: the pieces and
 * board cells of accepted levels, and the exact errors of refused ones. Reading is lenient about
 * some input, such as unknown keys and cells of the wrong length, but strict about types, flips
 * and repeated board cells. The last test sends a level through ToRecords and Write and reads it
 * again, so the writer is held to what the reader accepts.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "board/level/LevelFile.h"

using Game::GridCell;
using Game::LevelFile;
using Game::LevelReadResult;

namespace {

// The fixed name is what the expected errors below start with.
LevelReadResult Read(const std::string& text) {
    return LevelFile::Read("level_7", text);
}

}  // namespace

TEST(LevelFile, AssetNameIsThePlainDecimalNumber) {
    EXPECT_EQ(LevelFile::AssetName(3), "level_3");
    EXPECT_EQ(LevelFile::AssetName(12), "level_12");
}

TEST(LevelFile, RealDefaultsToOneAndOnlyOneIsReal) {
    const LevelReadResult r = Read(R"([
        {"id": 1, "shape": [[0, 0, 0]]},
        {"id": 2, "shape": [[0, 1, 1]], "real": 1},
        {"id": 3, "shape": [[2, 2, 0]], "real": 2},
        {"id": 4, "shape": [[2, 2, 0]], "real": -1},
        {"id": 5, "shape": [[2, 2, 0]], "real": 0, "colour": "red"}])");
    ASSERT_TRUE(r.ok()) << r.errors.front();
    ASSERT_EQ(r.level->pieces.size(), 5u);
    // Piece 1 leaves "real" out and counts as real; 2 and -1 count as decoys just as 0 does. The
    // three decoys share cell (2, 2), which is allowed because decoys are not part of the board.
    const bool expected[] = {true, true, false, false, false};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r.level->pieces[i].real, expected[i]) << i;
        EXPECT_EQ(r.level->pieces[i].id, i + 1);
    }
    EXPECT_EQ(r.level->RealCount(), 2);
    EXPECT_EQ(r.level->DecoyCount(), 3);
}

TEST(LevelFile, OnlyThreeValueCellsCountAndOnlyOneFlips) {
    EXPECT_EQ(LevelFile::CellOf({4, 5, 1}), GridCell(4, 5, true));
    EXPECT_EQ(LevelFile::CellOf({4, 5, 2}), GridCell(4, 5, false));
    EXPECT_EQ(LevelFile::CellOf({4, 5, 0}), GridCell(4, 5, false));
    // A cell needs exactly three values. Shorter, longer and empty lists give no value instead of
    // a guessed flip.
    EXPECT_FALSE(LevelFile::CellOf({4, 5}).has_value());
    EXPECT_FALSE(LevelFile::CellOf({4, 5, 1, 0}).has_value());
    EXPECT_FALSE(LevelFile::CellOf({}).has_value());

    // Flag 2 on an even cell reads as unflipped, which is what the rule asks there.
    const LevelReadResult r =
        Read(R"([{"id": 1, "shape": [[4, 4, 2], [4, 5], [4, 5, 1, 0], [4, 5, 1]]}])");
    ASSERT_TRUE(r.ok()) << r.errors.front();
    // The two-value and four-value entries are dropped without an error, so two of the four
    // remain.
    const std::vector<GridCell> cells = {GridCell(4, 4, false), GridCell(4, 5, true)};
    EXPECT_EQ(r.level->pieces[0].cells, cells);
    EXPECT_EQ(r.level->boardCells, cells);
}

TEST(LevelFile, EmptyShapesAreSkippedAndShapesWithoutCellsGiveEmptyPieces) {
    const LevelReadResult r = Read(R"([
        {"id": 1, "shape": []},
        {"id": 2, "shape": [[1, 2]], "real": 0},
        {"id": 3, "shape": [[0, 0, 0], [0, 1, 1]]}])");
    ASSERT_TRUE(r.ok()) << r.errors.front();
    // Piece 1 has no entries in its shape and disappears, so indexes no longer follow the file's
    // records. Piece 2 has an entry that is not a cell and stays as an empty piece; that passes
    // because it is a decoy, while a real piece without cells is refused.
    ASSERT_EQ(r.level->pieces.size(), 2u);
    EXPECT_EQ(r.level->pieces[0].id, 2);
    EXPECT_TRUE(r.level->pieces[0].cells.empty());
    EXPECT_EQ(r.level->pieces[1].id, 3);
    EXPECT_EQ(r.level->boardCells.size(), 2u);
}

TEST(LevelFile, BoardCellsFollowRecordThenCellOrderOfRealPiecesOnly) {
    const LevelReadResult r = Read(R"([
        {"id": 1, "shape": [[0, 3, 1], [0, 2, 0]]},
        {"id": 2, "shape": [[0, 0, 0], [0, 1, 1]], "real": 0},
        {"id": 3, "shape": [[1, 1, 0], [1, 0, 1]]}])");
    ASSERT_TRUE(r.ok()) << r.errors.front();
    // File order is kept and not sorted: (0, 3) comes before (0, 2), and (1, 1) before (1, 0).
    // Piece 2 is a decoy and leaves no gap in the sequence.
    const std::vector<GridCell> board = {GridCell(0, 3, true), GridCell(0, 2, false),
                                         GridCell(1, 1, false), GridCell(1, 0, true)};
    EXPECT_EQ(r.level->boardCells, board);
}

TEST(LevelFile, AnEmptyListIsALevelWithoutContent) {
    // An empty list is valid and differs from the empty text below, which is an error.
    const LevelReadResult r = Read("[]");
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.level->Empty());
    EXPECT_TRUE(r.errors.empty());
}

TEST(LevelFile, TextThatIsNotAnArrayOfRecordsGivesOneErrorNamingTheLevel) {
    // Several of these are valid JSON with the wrong shape or type: null, numbers in place of
    // records, a fractional column, true for "real". The last value is 2 to the power 32; cut down
    // to 32 bits it would become 0 and quietly turn a real piece into a decoy.
    const char* texts[] = {
        "",
        "not json",
        "{\"id\": 1}",
        "null",
        "[1, 2]",
        R"([{"id": "one", "shape": []}])",
        R"([{"id": 1, "shape": [[0, 0.5, 0]]}])",
        R"([{"id": 1, "shape": {"row": 0}}])",
        R"([{"id": 1, "shape": [[0, 0, 0]], "real": true}])",
        R"([{"id": 1, "shape": [[0, 0, 0]], "real": 4294967296}])",
    };
    for (const char* text : texts) {
        const LevelReadResult r = Read(text);
        EXPECT_FALSE(r.ok()) << text;
        // One error per text, even where more could be said. ASSERT guards the errors[0] that
        // follows.
        ASSERT_EQ(r.errors.size(), 1u) << text;
        EXPECT_EQ(r.errors[0].rfind("level_7: ", 0), 0u) << r.errors[0];
    }
}

TEST(LevelFile, LevelsThatCouldNotBeLaidOutOrWonAreRefusedByCoordinate) {
    struct Case {
        const char* text;
        std::vector<std::string> errors;
    };
    // Errors are compared in full and in order. The second case expects two, so reading goes on
    // after the first bad cell; its flag 2 at (4, 5) reads as flip 0, wrong on an odd cell. The
    // third shows that decoys must keep the flip rule too.
    const Case cases[] = {
        {R"([{"id": 1, "shape": [[0, 0, 0], [0, 1, 1]]}, {"id": 2, "shape": [[0, 1, 1], [0, 2, 0]]}])",
         {"level_7: board cell (0, 1) is repeated (pieces 1 and 2)"}},
        {R"([{"id": 1, "shape": [[4, 5, 2], [4, 4, 1]]}])",
         {"level_7: cell (4, 5) of piece 1 has flip 0 but row + column is odd, so it must be 1",
          "level_7: cell (4, 4) of piece 1 has flip 1 but row + column is even, so it must be 0"}},
        {R"([{"id": 1, "shape": [[0, 0, 0]]}, {"id": 2, "shape": [[3, 3, 1]], "real": 0}])",
         {"level_7: cell (3, 3) of piece 2 has flip 1 but row + column is even, so it must be 0"}},
        {R"([{"id": 1, "shape": [[-1, 0, 1]]}])",
         {"level_7: cell (-1, 0) of piece 1 has a negative coordinate"}},
        {R"([{"id": 6, "shape": [[1, 2]]}])",
         {"level_7: piece 6 is real but has no cells, so the level could never be won"}},
    };
    for (const Case& c : cases) {
        const LevelReadResult r = Read(c.text);
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.errors, c.errors) << c.text;
    }
}

TEST(LevelFile, DecoysMayLieOnBoardCells) {
    const LevelReadResult r = Read(
        R"([{"id": 1, "shape": [[0, 0, 0], [0, 1, 1]]}, {"id": 2, "shape": [[0, 1, 1]], "real": 0}])");
    ASSERT_TRUE(r.ok()) << r.errors.front();
    // Cell (0, 1) belongs to both pieces but is counted once, because a repeat matters only
    // between real pieces.
    EXPECT_EQ(r.level->boardCells.size(), 2u);
}

TEST(LevelFile, PiecesTallerThanTheTrayCanGrowAreRefused) {
    std::string text = R"([{"id": 1, "real": 0, "shape": [)";
    // The loop includes kMaxTrayRows, so the piece has one row more than allowed: rows 0 to 12
    // make 13. In column 0 the flip is row % 2, which keeps the cells valid and leaves the height
    // as the one error. The piece is a decoy, so the limit holds for decoys as well.
    for (int row = 0; row <= LevelFile::kMaxTrayRows; ++row) {
        text += fmt::format("{}[{},0,{}]", row ? "," : "", row, row % 2);
    }
    text += "]}, {\"id\": 2, \"shape\": [[0, 0, 0]]}]";
    const LevelReadResult r = Read(text);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0], "level_7: piece 1 spans 13 rows; the tray holds pieces of at most 12");
}

TEST(LevelFile, WrittenLevelsReadBackTheSame) {
    const LevelReadResult r = Read(R"([
        {"id": 3, "shape": [[0, 0, 0], [0, 1, 1], [1, 1, 0]]},
        {"id": 9, "shape": [[0, 2, 0], [1, 2, 1]]},
        {"id": 12, "shape": [[1, 0, 1], [1, 1, 0]], "real": 0}])");
    ASSERT_TRUE(r.ok()) << r.errors.front();
    const std::string text = LevelFile::Write(LevelFile::ToRecords(r.level->pieces));
    EXPECT_EQ(text.substr(0, 2), "[\n");
    const LevelReadResult again = Read(text);
    ASSERT_TRUE(again.ok()) << again.errors.front();
    // The decoy is in this list, so its "real" value has to survive the writing too, along with
    // ids and the order of cells.
    EXPECT_EQ(again.level->pieces, r.level->pieces);
    EXPECT_EQ(again.level->boardCells, r.level->boardCells);
    EXPECT_EQ(LevelFile::Write({}), "[]\n");
}
