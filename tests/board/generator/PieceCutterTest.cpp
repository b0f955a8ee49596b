/*
 * Cuts known pictures with a seeded random source and checks the pieces against the options they
 * were cut with, then checks the step that chooses piece sizes by itself. A cut may fail, so the
 * first test makes 40 attempts per picture, examines the ones that succeed and requires at least
 * one. Options are given in the order pieces, minCells, maxCells, maxRows.
 */
#include <gtest/gtest.h>

#include <set>

#include "board/generator/PictureLibrary.h"
#include "board/generator/PieceCutter.h"
#include "board/level/CellPattern.h"
#include "support/Files.h"

namespace {

using Game::GridCell;
using Game::PieceCutter;

// Every cut is a partition of the board into connected pieces within the size and row limits.
TEST(PieceCutter, CutsPicturesIntoConnectedPiecesThatCoverTheBoardOnce) {
    std::vector<std::string> errors;
    const Game::PictureLibrary library = Game::PictureLibrary::Parse(
        Testing::Files::Source("content/levels/pictures.txt"), "pictures.txt", {}, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    struct Case {
        const char* picture;
        PieceCutter::Options options;
    };
    const std::vector<Case> cases = {
        {"bird", {2, 3, 8, 5}},
        {"key", {6, 3, 8, 5}},
        {"cat", {8, 4, 9, 3}},
        {"castle", {11, 5, 9, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        // Stays null when the library has no picture of that name; the assertion after the loop
        // stops the test before the pointer is used.
        const Game::Picture* picture = nullptr;
        for (const Game::Picture& p : library.pictures()) {
            picture = p.name == c.picture ? &p : picture;
        }
        ASSERT_TRUE(picture);
        // Seeded once per picture: seeding again inside the loop would start all 40 attempts from
        // the same state.
        Game::Random rnd(7);
        int cut = 0;
        for (int attempt = 0; attempt < 40; ++attempt) {
            const auto pieces = PieceCutter::Cut(picture->cells, c.options, rnd);
            if (!pieces) {
                continue;
            }
            ++cut;
            ASSERT_EQ(static_cast<int>(pieces->size()), c.options.pieces);
            std::multiset<GridCell> covered;
            for (const std::vector<GridCell>& piece : *pieces) {
                EXPECT_TRUE(Game::CellPattern::IsConnected(piece));
                EXPECT_GE(static_cast<int>(piece.size()), c.options.minCells);
                EXPECT_LE(static_cast<int>(piece.size()), c.options.maxCells);
                EXPECT_LE(Game::CellPattern::RowSpan(piece), c.options.maxRows);
                covered.insert(piece.begin(), piece.end());
            }
            // The multiset keeps duplicates, so a cell covered twice makes the list longer and a
            // missed cell makes it shorter. It also iterates in sorted order, so picture->cells
            // must be sorted for this to match.
            EXPECT_EQ(std::vector<GridCell>(covered.begin(), covered.end()), picture->cells);
        }
        EXPECT_GT(cut, 0) << "some of the attempts find a cut";
    }
}

TEST(PieceCutter, RefusesSizesTheLimitsCannotAddUpTo) {
    Game::Random rnd(1);
    // Two pieces of at most 9 cells cover 18, short of 20. In the next line three pieces of at
    // least 2 need 6, more than 5.
    EXPECT_FALSE(PieceCutter::Sizes(20, {2, 2, 9, 5}, rnd));
    EXPECT_FALSE(PieceCutter::Sizes(5, {3, 2, 9, 5}, rnd));
    // Three pieces of 5 to 8 cells can hold 15 to 24, so 20 is within reach.
    const auto sizes = PieceCutter::Sizes(20, {3, 5, 8, 5}, rnd);
    ASSERT_TRUE(sizes);
    int total = 0;
    for (int s : *sizes) {
        EXPECT_GE(s, 5);
        EXPECT_LE(s, 8);
        total += s;
    }
    EXPECT_EQ(total, 20);
}

}  // namespace
