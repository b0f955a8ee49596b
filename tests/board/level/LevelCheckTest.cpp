/*
 * Feeds level texts to LevelCheck::Check and inspects the report: one good level for its measured
 * figures, then a table of broken ones for their messages. The broken texts may break several
 * rules at once, so the tests search the problem list for the expected words and do not compare
 * the whole list.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "board/level/LevelCheck.h"

using Game::LevelCheck;
using Game::LevelReport;

namespace {

// Matches a part of a message, so callers can leave out the level name in front and any detail
// after the words they look for.
bool HasProblem(const LevelReport& report, const std::string& text) {
    for (const std::string& p : report.problems) {
        if (p.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The hexagon around (0.5, h) cut into its two trapezoids: one filling.
const char* kGood = R"([
    {"id": 1, "shape": [[0, 0, 0], [0, 1, 1], [0, 2, 0]]},
    {"id": 2, "shape": [[1, 0, 1], [1, 1, 0], [1, 2, 1]]},
    {"id": 3, "shape": [[0, 0, 0], [1, 0, 1]], "real": 0}])";

}  // namespace

TEST(LevelCheck, AcceptsAWellFormedLevel) {
    const LevelReport report = LevelCheck::Check("level_1", kGood);
    // The streamed message is evaluated only when the expectation fails, so front() is not reached
    // on a good report.
    EXPECT_TRUE(report.ok()) << report.problems.front();
    EXPECT_EQ(report.realPieces, 2);
    EXPECT_EQ(report.decoys, 1);
    // The two trapezoids have three cells each. The decoy's two cells lie on the same hexagon and
    // add nothing to the board.
    EXPECT_EQ(report.cells, 6);
    EXPECT_EQ(report.rows, 2);
    EXPECT_EQ(report.cols, 3);
    EXPECT_EQ(report.fillings, 1);
    EXPECT_EQ(report.solution.size(), 2u);
    // Each trapezoid fits the hexagon in one place. The decoy fits in two, at columns 0 and 2, and
    // would raise the average to 4/3 if it were counted.
    EXPECT_DOUBLE_EQ(report.placementsPerPiece, 1.0);
}

TEST(LevelCheck, FindsEachBrokenRule) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // Some cases are shaped to keep another rule out of the way. The board of 17 columns is split
    // into pieces of 9 and 8 cells, shorter than the piece of 10 refused above it. The last decoy
    // lies at (4, 4) to (4, 6): moved back by (4, 4) it is piece 1, so shapes are compared without
    // regard to position.
    const Case cases[] = {
        {R"([{"id": 1, "shape": [[0, 0, 0], [0, 1, 1]]}, {"id": 2, "shape": [[0, 1, 1], [0, 2, 0]]}])",
         "board cell (0, 1) is repeated"},
        {R"([{"id": 1, "shape": [[0, 0, 1], [0, 1, 1]]}])", "cell (0, 0) of piece 1 has flip 1"},
        {"[]", "no real piece"},
        {R"([{"id": 1, "shape": [[0, 0, 0], [0, 2, 0]]}])", "piece 1 is not connected"},
        {R"([{"id": 1, "shape": [[0, 0, 0]]}])", "piece 1 has 1 cells"},
        {R"([{"id": 1, "shape": [[0,0,0],[0,1,1],[0,2,0],[0,3,1],[0,4,0],[0,5,1],[0,6,0],[0,7,1],[0,8,0],[0,9,1]]}])",
         "piece 1 has 10 cells"},
        {R"([{"id": 1, "shape": [[0,0,0],[1,0,1],[1,1,0],[2,1,1],[2,2,0],[3,2,1],[3,3,0],[4,3,1],[4,4,0],[5,4,1]]}])",
         "piece 1 spans 6 rows"},
        {R"([{"id": 1, "shape": [[0,0,0],[0,1,1],[0,2,0],[0,3,1],[0,4,0],[0,5,1],[0,6,0],[0,7,1],[0,8,0]]},
             {"id": 2, "shape": [[0,9,1],[0,10,0],[0,11,1],[0,12,0],[0,13,1],[0,14,0],[0,15,1],[0,16,0]]}])",
         "the board spans 1 rows and 17 columns"},
        {R"([{"id": 0, "shape": [[0, 0, 0], [0, 1, 1]]}])", "piece id 0 is outside 1..12"},
        {R"([{"id": 13, "shape": [[0, 0, 0], [0, 1, 1]]}])", "piece id 13 is outside 1..12"},
        {R"([{"id": 4, "shape": [[0, 0, 0], [0, 1, 1]]}, {"id": 4, "shape": [[0, 2, 0], [0, 3, 1]]}])",
         "piece id 4 is used twice"},
        {R"([{"id": 1, "shape": [[0, 0, 0], [0, 1, 1]]}, {"id": 2, "shape": [[5, 5, 0], [5, 6, 1]]}])",
         "the board is not connected"},
        // Two rhombi of three directions tile the hexagon two ways.
        {R"([{"id": 1, "shape": [[0, 0, 0], [0, 1, 1]]}, {"id": 2, "shape": [[0, 2, 0], [1, 2, 1]]},
             {"id": 3, "shape": [[1, 0, 1], [1, 1, 0]]}])",
         "2 or more fillings"},
        {R"([{"id": 1, "shape": [[0, 0, 0], [0, 1, 1], [0, 2, 0]]}, {"id": 2, "shape": [[1, 0, 1], [1, 1, 0], [1, 2, 1]]},
             {"id": 3, "shape": [[0, 0, 0], [0, 1, 1], [0, 2, 0], [0, 3, 1]], "real": 0}])",
         "decoy 3 fits nowhere on the board"},
        {R"([{"id": 1, "shape": [[0, 0, 0], [0, 1, 1], [0, 2, 0]]}, {"id": 2, "shape": [[1, 0, 1], [1, 1, 0], [1, 2, 1]]},
             {"id": 3, "shape": [[4, 4, 0], [4, 5, 1], [4, 6, 0]], "real": 0}])",
         "decoy 3 has the shape of real piece 1"},
    };
    for (const Case& c : cases) {
        const LevelReport report = LevelCheck::Check("level_9", c.text);
        EXPECT_TRUE(HasProblem(report, c.problem))
            << c.text << "\nfirst problem: " << (report.ok() ? "none" : report.problems[0]);
        // rfind with position 0 tests for a prefix: every problem in the report has to name its
        // level, including those the case does not ask for.
        for (const std::string& p : report.problems) {
            EXPECT_EQ(p.rfind("level_9: ", 0), 0u) << p;
        }
    }
}

TEST(LevelCheck, RefusesMoreThanTwelvePieces) {
    std::string text = "[";
    for (int i = 0; i < 13; ++i) {
        // Ids run 1 to 12 and then start over, so the thirteenth piece (i = 12) has id 1 on
        // columns 24 and 25. A thirteenth id would be out of range, so this text repeats one; the
        // test looks only for the message about the count. Doubled braces are literal braces to
        // fmt.
        text += fmt::format("{}{{\"id\": {}, \"shape\": [[0, {}, 0], [0, {}, 1]]}}", i ? "," : "",
                            i % 12 + 1, 2 * i, 2 * i + 1);
    }
    text += "]";
    EXPECT_TRUE(HasProblem(LevelCheck::Check("level_2", text), "13 pieces; at most 12"));
}
