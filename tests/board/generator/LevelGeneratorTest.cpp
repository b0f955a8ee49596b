/*
 * Checks the plans and the candidate levels that the generator derives from the shipped settings
 * and picture library. The first tests read plans only: which levels show a picture, how long a
 * picture rests, and how piece and cell counts relate. The last test produces real candidates for
 * a few levels, measures them with LevelCheck and compares them with a second production. The
 * generator is built once and shared by the whole suite.
 */
#include <gtest/gtest.h>

#include <map>

#include "ShippedInput.h"
#include "board/generator/LevelGenerator.h"
#include "board/level/LevelCheck.h"
#include "board/level/LevelFile.h"

namespace {

using Game::LevelGenerator;
using Game::LevelPlan;

// The generator with the shipped settings and picture library.
class ShippedGenerator : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        generator_ = new LevelGenerator(Testing::ShippedInput::Settings(),
                                        Testing::ShippedInput::Pictures());
    }
    static void TearDownTestSuite() {
        delete generator_;
        generator_ = nullptr;
    }
    static const LevelGenerator& generator() { return *generator_; }
    // Taken from the settings, so the loops follow the shipped number of levels.
    static int Levels() { return generator_->settings().levels; }

private:
    static inline LevelGenerator* generator_ = nullptr;
};

TEST_F(ShippedGenerator, SevenLevelsInTenShowAPictureAmongThemEveryHardOneAndTheFirstFive) {
    // The loop below reads whole tens; a remainder would make it ask for plans past the last
    // level.
    ASSERT_EQ(Levels() % 10, 0);
    for (int first = 1; first <= Levels(); first += 10) {
        SCOPED_TRACE(first);
        int pictures = 0;
        for (int level = first; level < first + 10; ++level) {
            const LevelPlan& plan = generator().Plan(level);
            // A negative picture means that the level shows none.
            pictures += plan.picture >= 0 ? 1 : 0;
            EXPECT_EQ(plan.hard, level % 10 == 0);
            if (plan.hard || level <= 5) {
                EXPECT_GE(plan.picture, 0) << level;
            }
        }
        EXPECT_EQ(pictures, 7);
    }
}

TEST_F(ShippedGenerator, NoPictureComesBackWithinTwentyLevels) {
    std::map<int, int> lastUse;
    int distinct = 0;
    for (int level = 1; level <= Levels(); ++level) {
        const int picture = generator().Plan(level).picture;
        if (picture < 0) {
            continue;
        }
        // The insertion succeeds only for a picture not seen before, so first serves both to count
        // distinct pictures and to skip the distance check.
        auto [it, first] = lastUse.try_emplace(picture, level);
        distinct += first ? 1 : 0;
        if (!first) {
            // A picture on level 3 may return on level 23 but not on level 22.
            EXPECT_GE(level - it->second, 20) << "level " << level;
            it->second = level;
        }
    }
    EXPECT_GE(distinct, 60) << "most of the library is shown";
}

// Hard levels show larger pictures than the levels around them.
TEST_F(ShippedGenerator, HardLevelsTakeLargerPicturesAndPiecesStayWithinTheirLimits) {
    double hardCells = 0;
    double aroundCells = 0;
    for (int level = 1; level <= Levels(); ++level) {
        const LevelPlan& plan = generator().Plan(level);
        SCOPED_TRACE(level);
        // Both bounds together make sure that the pieces can fill the board at all: five pieces of
        // 4 to 8 cells could fill 20 to 40 cells, nothing outside that.
        EXPECT_GE(plan.cells, plan.pieces * plan.minPieceCells);
        EXPECT_LE(plan.cells, plan.pieces * plan.maxPieceCells);
        EXPECT_LE(plan.pieces + plan.decoys, 12);
        if (!plan.hard) {
            continue;
        }
        double around = 0;
        int count = 0;
        // Looks at up to five levels on either side, so level 10 is compared with levels 5 to 15
        // without itself. Levels without a picture are skipped. With seven pictures in ten, at
        // least two of the five levels before a hard one show a picture, so count is not 0 in the
        // divisions below.
        for (int other = level - 5; other <= level + 5; ++other) {
            if (other != level && other >= 1 && other <= Levels() &&
                generator().Plan(other).picture >= 0) {
                around += generator().Plan(other).cells;
                ++count;
            }
        }
        // A single hard level may be up to a tenth smaller than its surroundings; over all hard
        // levels together the sum must be a tenth larger.
        EXPECT_GE(plan.cells, 0.9 * around / count);
        hardCells += plan.cells;
        aroundCells += around / count;
    }
    EXPECT_GE(hardCells, 1.1 * aroundCells);
}

TEST_F(ShippedGenerator, CandidatesHaveExactlyOneFillingAndComeOutTheSameEachTime) {
    for (int level : {1, 2, 9, 10, 33}) {
        SCOPED_TRACE(level);
        const std::vector<Game::GeneratedLevel> candidates = generator().Candidates(level);
        ASSERT_FALSE(candidates.empty());
        const std::vector<Game::GeneratedLevel> again = generator().Candidates(level);
        // Must hold before the loop, which reads both lists with the same index.
        ASSERT_EQ(again.size(), candidates.size());
        const LevelPlan& plan = generator().Plan(level);
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            const Game::GeneratedLevel& g = candidates[i];
            const Game::LevelReport report = Game::LevelCheck::Check(g.level);
            EXPECT_TRUE(report.ok()) << report.problems.front();
            // The effort stored by the generator must equal the one measured afresh from the
            // finished level.
            EXPECT_EQ(report.effort, g.effort);
            EXPECT_EQ(Game::LevelFile::Write(Game::LevelFile::ToRecords(g.level.pieces)),
                      Game::LevelFile::Write(Game::LevelFile::ToRecords(again[i].level.pieces)));
            if (plan.picture >= 0) {
                // A picture level's candidates show one of its two pictures.
                EXPECT_TRUE(g.plan.picture == plan.picture || g.plan.picture == plan.otherPicture);
                EXPECT_EQ(generator().pictures().Find(g.level.boardCells), g.plan.picture);
                EXPECT_EQ(g.board, generator().pictures().pictures()[g.plan.picture].name);
            }
        }
    }
}

}  // namespace
