/*
 * Checks that sprite colours are read from an art recipe and that boards are drawn with them into
 * a PNG tile sheet. The colour tests read the real recipe and small broken ones written to a
 * temporary folder. The drawing test feeds the colours into the writer and judges the picture by
 * its size alone, taken from the file's bytes, so no pixel is compared. Failures come back as an
 * empty result or false, with the reason in the error string passed in.
 */
#include <gtest/gtest.h>

#include "levels/LevelMap.h"
#include "levels/PieceColours.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

using Game::GridCell;
using Game::LevelMap;
using Game::PieceColours;

// Width and height from a PNG file's header.
std::pair<int, int> PngSize(const std::string& bytes) {
    // PNG stores its numbers with the highest byte first. The casts matter because a plain char
    // can be negative: 0x80 would spread its sign over the higher bits and spoil the sum.
    auto word = [&](std::size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) |
               (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) |
               static_cast<unsigned char>(bytes[at + 3]);
    };
    // The signature takes bytes 0 to 7, the first chunk's length and type bytes 8 to 15, so the
    // width starts at 16 and the height at 20.
    return {static_cast<int>(word(16)), static_cast<int>(word(20))};
}

TEST(PieceColours, AreTheCellColoursOfTheArtRecipe) {
    std::string error;
    const auto colours =
        PieceColours::Read(std::string(FACETS_SOURCE_DIR) + "/content/art/cells.json", error);
    ASSERT_TRUE(colours) << error;
    // Sprite set 1 is "#E69F00"; sets outside the recipe's take the empty cell's colour.
    EXPECT_DOUBLE_EQ(colours->Of(1).r, 230 / 255.0);
    // 9F in hexadecimal is 159, and channels are scaled from 0-255 to 0-1.
    EXPECT_DOUBLE_EQ(colours->Of(1).g, 159 / 255.0);
    EXPECT_DOUBLE_EQ(colours->Of(1).b, 0.0);
    EXPECT_DOUBLE_EQ(colours->Of(40).r, colours->Of(0).r);
}

TEST(PieceColours, RefuseARecipeWithoutEverySet) {
    Testing::TempDir dir;
    struct Case {
        const char* recipe;
        const char* problem;
    };
    // The second recipe has a good 0_0, so reading gets as far as the missing 1_0. The third stops
    // at 0_0 itself, because "white" is not in the "#rrggbb" form.
    const std::vector<Case> cases = {
        {"[]", "no art recipe with \"sprites\""},
        {R"({"sprites": [{"name": "0_0", "colour": "#ffffff"}]})", "no cell sprite 1_0"},
        {R"({"sprites": [{"name": "0_0", "colour": "white"}]})", "sprite 0_0 has no colour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        std::string error;
        EXPECT_FALSE(PieceColours::Read(dir.Write("cells.json", c.recipe).string(), error));
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
}

TEST(LevelMap, DrawsOneTilePerBoardInRowsOfTheGivenLength) {
    std::string error;
    const auto colours =
        PieceColours::Read(std::string(FACETS_SOURCE_DIR) + "/content/art/cells.json", error);
    ASSERT_TRUE(colours) << error;
    LevelMap::Tile tile;
    tile.cells = {GridCell::At(0, 0), GridCell::At(0, 1), GridCell::At(1, 1)};
    // One sprite set for each cell, in the order of the cells above.
    tile.sets = {1, 1, 2};
    tile.title = "1  tent";
    tile.caption = "effort 3 \u00b7 open 1";
    const std::vector<LevelMap::Tile> tiles(3, tile);
    Testing::TempDir dir;
    const std::string column = (dir.path() / "column.png").string();
    const std::string rows = (dir.path() / "rows.png").string();
    ASSERT_TRUE(LevelMap::Write(tiles, *colours, 1, column, error)) << error;
    ASSERT_TRUE(LevelMap::Write(tiles, *colours, 2, rows, error)) << error;
    const std::string bytes = Testing::Files::Read(column);
    ASSERT_EQ(bytes.substr(1, 3), "PNG");
    const auto [width, height] = PngSize(bytes);
    const auto [width2, height2] = PngSize(Testing::Files::Read(rows));
    EXPECT_EQ(width2, 2 * width);
    // Three tiles make three rows in one column but two rows in pairs, so the height falls to two
    // thirds; the 1 allows for integer division.
    EXPECT_NEAR(height2, height * 2 / 3, 1);
    EXPECT_FALSE(
        LevelMap::Write(tiles, *colours, 2, (dir.path() / "no/such/map.png").string(), error));
    EXPECT_NE(error.find("no/such/map.png"), std::string::npos) << error;
}

}  // namespace
