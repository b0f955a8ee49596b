/*
 * Checks how drawings in a text file become pictures made of triangle cells, which mistakes are
 * reported and how a board is matched to a picture. Parsing does not stop the caller on bad input:
 * problems are collected in a list of messages that begin with file name and line, so a test has
 * to look at that list before it uses the pictures. The tests work on short texts written in
 * place, except the last, which reads the shipped library.
 */
#include <gtest/gtest.h>

#include <set>

#include "board/generator/PictureLibrary.h"
#include "board/level/CellPattern.h"
#include "support/Files.h"

namespace {

using Game::GridCell;
using Game::PictureLibrary;

// The fixed file name is what the expected messages below begin with.
PictureLibrary Parse(const std::string& text, std::vector<std::string>& errors) {
    return PictureLibrary::Parse(text, "pictures.txt", {}, errors);
}

TEST(PictureLibrary, ReadsNamedPicturesWithTheGridsOrientationCountedFromTheBottomLine) {
    std::vector<std::string> errors;
    // The bottom line is row 0, so its first cell points down; the line above starts pointing
    // up.
    const PictureLibrary library = Parse(
        "// a comment\n"
        "step\n"
        "##.\n"
        "###\n"
        "\n"
        "bar two\n"
        "####\n",
        errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(library.pictures().size(), 2u);
    const Game::Picture& step = library.pictures()[0];
    EXPECT_EQ(step.name, "step");
    EXPECT_EQ(step.line, 2);
    // Cells come row by row from the bottom and from left to right, so the lower ### gives the
    // first three and the upper ##. the last two.
    EXPECT_EQ(step.cells,
              (std::vector<GridCell>{GridCell::At(0, 0), GridCell::At(0, 1), GridCell::At(0, 2),
                                     GridCell::At(1, 0), GridCell::At(1, 1)}));
    // The direction follows from row plus column: an odd sum such as (0, 1) or (1, 0) is fliped,
    // an even one such as (0, 0) or (1, 1) is not.
    EXPECT_FALSE(step.cells[0].fliped);
    EXPECT_TRUE(step.cells[1].fliped);
    EXPECT_TRUE(step.cells[3].fliped);
    EXPECT_FALSE(step.cells[4].fliped);
    EXPECT_EQ(library.pictures()[1].name, "bar two");
    EXPECT_EQ(library.pictures()[1].cells.size(), 4u);
}

TEST(PictureLibrary, NamesEveryProblemWithItsLine) {
    // The problem is only the beginning of the expected message, so the wording after it is free
    // to change.
    struct Case {
        std::string text;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {"###\n", "pictures.txt:1: a picture line without a name line above"},
        {"Fish\n##\n", "pictures.txt:1: \"Fish\" is no name"},
        {"fish\n#x#\n", "pictures.txt:2: \"#x#\" is no name"},
        {"bar\n" + std::string(70, '#') + "\n", "pictures.txt:2: a line of more than 64"},
        {"tall\n##\n##\n##\n##\n##\n##\n##\n##\n", "pictures.txt:1: tall: 8 rows and 2 columns"},
        {"wide\n#################\n", "pictures.txt:1: wide: 1 rows and 17 columns"},
        {"two\n#..#\n", "pictures.txt:1: two: the cells are not connected"},
        // A cell pointing down above one pointing up shares only a corner with it.
        {"corner\n#\n#\n#\n", "pictures.txt:1: corner: the cells are not connected"},
        {"shifted\n##\n..\n", "pictures.txt:1: shifted: the top and the bottom line need"},
        {"a\n##\n\na\n###\n", "pictures.txt:4: a: the name is taken by line 1"},
        {"a\n###\n\nb\n..###\n", "pictures.txt:4: b: the board of a (line 1)"},
        // Read backwards, a picture of odd width is its mirror image.
        {"a\n###\n##.\n\nb\n###\n.##\n", "pictures.txt:5: b: the board of a (line 1)"},
        {"", "pictures.txt: no pictures"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> errors;
        Parse(c.text, errors);
        ASSERT_FALSE(errors.empty());
        bool found = false;
        for (const std::string& e : errors) {
            // rfind with position 0 is a test for a common beginning. A text may cause several
            // messages, so it is enough that one of them matches.
            found = found || e.rfind(c.problem, 0) == 0;
        }
        EXPECT_TRUE(found) << errors.front();
    }
}

TEST(PictureLibrary, RefusesAPictureLargerThanTheBoardArea) {
    std::vector<std::string> errors;
    std::string text = "block\n";
    // Seven rows of 14 columns keep within the limits for rows and columns, so the 98 cells are
    // the only problem and exactly one message is expected.
    for (int row = 0; row < 7; ++row) {
        text += std::string(14, '#') + "\n";
    }
    Parse(text, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front(), "pictures.txt:1: block: 98 cells; at most 90");
}

TEST(PictureLibrary, KnowsAPictureMovedOrMirroredButNoOtherBoard) {
    std::vector<std::string> errors;
    const PictureLibrary library = Parse("flag\n###\n#..\n", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    const std::vector<GridCell>& flag = library.pictures()[0].cells;
    std::vector<GridCell> moved;
    for (const GridCell& c : flag) {
        // The shift of 3 rows and 5 columns adds 8, an even number, so the triangles keep their
        // direction and the shape is unchanged.
        moved.push_back(GridCell::At(c.coord.row + 3, c.coord.col + 5));
    }
    EXPECT_EQ(library.Find(moved), 0);
    const std::vector<GridCell> mirrored = PictureLibrary::Mirrored(flag);
    // Makes sure that moving alone cannot turn one into the other; otherwise the next line would
    // not show that Find also tries the mirror image.
    EXPECT_FALSE(Game::CellPattern::SameShape(mirrored, flag));
    EXPECT_EQ(library.Find(mirrored), 0);
    std::vector<GridCell> other = flag;
    // Drops the last cell, (1, 2). What remains is part of the flag, which must not count as a
    // match.
    other.pop_back();
    EXPECT_EQ(library.Find(other), -1);
    EXPECT_EQ(library.Find({}), -1);
}

TEST(PictureLibrary, AMirrorImageKeepsTheOrientationRuleAndMirrorsBack) {
    std::vector<std::string> errors;
    const PictureLibrary library = Parse("boot\n##....\n######\n.#####\n", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    const std::vector<GridCell>& boot = library.pictures()[0].cells;
    const std::vector<GridCell> mirrored = PictureLibrary::Mirrored(boot);
    for (const GridCell& c : mirrored) {
        // At() derives the direction from the coordinates, so equality shows that the mirrored
        // cells still obey the grid's rule. This picture is six columns wide, where a plain
        // reversal takes column 0 to column 5, from even to odd, although a triangle keeps
        // pointing the same way in a mirror.
        EXPECT_EQ(c, GridCell::At(c.coord.row, c.coord.col));
    }
    EXPECT_TRUE(Game::CellPattern::IsConnected(mirrored));
    // Compares the lists as they are, so order and position must come back too, not just the
    // shape.
    EXPECT_EQ(PictureLibrary::Mirrored(mirrored), boot);
}

// The library the build's levels are drawn from.
TEST(PictureLibrary, TheShippedLibraryHasSixtyPicturesWithinTheBoardAreaAndSimpleOnes) {
    std::vector<std::string> errors;
    const PictureLibrary library = PictureLibrary::Parse(
        Testing::Files::Source("content/levels/pictures.txt"), "pictures.txt", {}, errors);
    // The message is evaluated only on failure, when the list has a first entry.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_GE(library.pictures().size(), 60u);
    std::set<std::string> names;
    int simple = 0;
    for (const Game::Picture& p : library.pictures()) {
        SCOPED_TRACE(p.name);
        names.insert(p.name);
        const int cells = static_cast<int>(p.cells.size());
        EXPECT_LE(cells, 90);
        EXPECT_LE(Game::CellPattern::RowSpan(p.cells), 7);
        EXPECT_LE(Game::CellPattern::ColSpan(p.cells), 16);
        // Counts pictures of 8 to 20 cells, both ends included.
        simple += cells >= 8 && cells <= 20 ? 1 : 0;
    }
    // A name used twice would be stored once and make the set smaller than the library.
    EXPECT_EQ(names.size(), library.pictures().size());
    EXPECT_GE(simple, 8) << "pictures of 8 to 20 cells for the first levels";
}

}  // namespace
