/*
 * Checks the levels that continue after the shipped ones: where they begin and end, how pictures
 * are spread, how the plans grow and level off, and that a level depends only on its number. One
 * EndlessLevels is built for the suite from the shipped settings and a made-up list of the
 * pictures last shown, because the rule against early repeats reaches back over the border. Most
 * tests read only the plans; the last one makes a few levels and puts them through LevelCheck.
 */
#include <gtest/gtest.h>

#include <map>

#include "ShippedInput.h"
#include "board/generator/EndlessLevels.h"
#include "board/level/LevelCheck.h"
#include "board/level/LevelFile.h"

namespace {

using Game::EndlessLevels;
using Game::LevelPlan;

// The written pieces are what two levels are compared by, so equal text means the same level file.
std::string TextOf(const Game::GeneratedLevel& g) {
    return Game::LevelFile::Write(Game::LevelFile::ToRecords(g.level.pieces));
}

// The endless levels of the shipped settings, after shipped levels whose last ones showed the
// pictures 0 to 18 in turn.
class ShippedEndless : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Game::GeneratorSettings settings = Testing::ShippedInput::Settings();
        // The settings decide how many earlier levels matter, so the list is given just that
        // length.
        for (int p = 0; p < EndlessLevels::ShippedTail(settings); ++p) {
            tail_.push_back(p);
        }
        endless_ = new EndlessLevels(settings, Testing::ShippedInput::Pictures(), tail_);
    }
    static void TearDownTestSuite() {
        delete endless_;
        endless_ = nullptr;
    }
    static const EndlessLevels& endless() { return *endless_; }
    static const std::vector<int>& tail() { return tail_; }

private:
    static inline EndlessLevels* endless_ = nullptr;
    static inline std::vector<int> tail_;
};

TEST_F(ShippedEndless, GoOnFromTheLevelAfterTheShippedOnesToTheLastLevel) {
    EXPECT_EQ(endless().firstLevel(), endless().settings().levels + 1);
    EXPECT_EQ(endless().firstLevel(), 201);
    EXPECT_EQ(endless().lastLevel(), EndlessLevels::kLastLevel);
    // Plan returns a reference and has nothing to refer to outside the range, so it throws; Make
    // returns an optional and gives an empty one.
    EXPECT_THROW(endless().Plan(200), std::out_of_range);
    EXPECT_FALSE(endless().Make(200));
    EXPECT_FALSE(endless().Make(EndlessLevels::kLastLevel + 1));
}

TEST_F(ShippedEndless, ShowPicturesAsTheShippedRunDoesAndNoPictureAgainWithinTheGap) {
    const Game::GeneratorSettings& s = endless().settings();
    std::map<int, int> lastUse;
    for (std::size_t i = 0; i < tail().size(); ++i) {
        // Places the earlier pictures on the levels just before the first endless one: with 19
        // pictures and first level 201, index 0 falls on level 182 and index 18 on level 200.
        lastUse[tail()[i]] = endless().firstLevel() - static_cast<int>(tail().size() - i);
    }
    // Goes by whole tens, 201 to 210 and so on; an incomplete ten at the end would be left out.
    for (int first = endless().firstLevel(); first + 9 <= endless().lastLevel(); first += 10) {
        int pictures = 0;
        for (int level = first; level < first + 10; ++level) {
            SCOPED_TRACE(level);
            const LevelPlan& plan = endless().Plan(level);
            EXPECT_EQ(plan.hard, level % 10 == 0);
            if (plan.hard) {
                EXPECT_GE(plan.picture, 0);
            }
            if (plan.picture < 0) {
                continue;
            }
            ++pictures;
            // try_emplace leaves an existing entry alone, so it->second is still the earlier use
            // when the distance is measured and must be updated afterwards by hand.
            auto [it, fresh] = lastUse.try_emplace(plan.picture, level);
            if (!fresh) {
                EXPECT_GE(level - it->second, s.pictureGap);
                it->second = level;
            }
        }
        ASSERT_EQ(pictures, 7) << "levels " << first << " to " << first + 9;
    }
}

TEST_F(ShippedEndless, GrowToTheBoardLimitsAndStayThere) {
    const Game::GeneratorSettings& s = endless().settings();
    // Averages the planned pieces over the ordinary levels of a range. Hard levels are left out
    // because their extra piece would shift the mean.
    auto pieces = [&](int from, int to) {
        double sum = 0;
        int count = 0;
        for (int level = from; level <= to; ++level) {
            if (!endless().Plan(level).hard) {
                sum += endless().Plan(level).pieces;
                ++count;
            }
        }
        return sum / count;
    };
    EXPECT_LT(pieces(201, 240), pieces(280, 320));
    // Levels 400 to 600 and 8000 to 8200 must agree within 0.3 pieces, which shows that growth has
    // stopped long before the end.
    EXPECT_NEAR(pieces(400, 600), pieces(8000, 8200), 0.3);
    for (int level = endless().firstLevel(); level <= endless().lastLevel(); ++level) {
        const LevelPlan& plan = endless().Plan(level);
        // Decoys count towards the limit together with the real pieces.
        ASSERT_LE(plan.pieces + plan.decoys, s.maxPieces) << level;
        ASSERT_LE(plan.cells, s.maxCells) << level;
        ASSERT_GE(plan.pieces, 9) << level;
    }
    // A hard level has a piece more than the ordinary ones around it and aims higher.
    EXPECT_GT(endless().Plan(1000).pieces, endless().Plan(999).pieces);
    EXPECT_GT(endless().Effort(1000), 3 * endless().Effort(999));
}

TEST_F(ShippedEndless, MakeShippableLevelsThatDependOnlyOnTheirNumber) {
    // Some levels of the climb and some at the limits, every tenth a hard one.
    for (const int level : {201, 202, 210, 257, 300, 1234, 5000, EndlessLevels::kLastLevel}) {
        SCOPED_TRACE(level);
        const std::optional<Game::GeneratedLevel> made = endless().Make(level);
        ASSERT_TRUE(made);
        const Game::LevelReport report = Game::LevelCheck::Check(made->level);
        EXPECT_TRUE(report.ok()) << ::testing::PrintToString(report.problems);
        EXPECT_EQ(report.fillings, 1);
        EXPECT_EQ(made->plan.level, level);
        // The same number gives the same file, also from plans made only up to it.
        const EndlessLevels shorter(endless().settings(), endless().pictures(), tail(), level);
        // The shorter run ends at this very level. If planning looked ahead to later levels, its
        // text would differ from that of the full run.
        const std::optional<Game::GeneratedLevel> again = shorter.Make(level);
        ASSERT_TRUE(again);
        EXPECT_EQ(TextOf(*again), TextOf(*made));
    }
}

}  // namespace
