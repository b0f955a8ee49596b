/*
 * Checks the rules that a whole run of levels must keep: enough pictures, no picture back too
 * soon, no spikes in effort and hard levels that stand out. Each test starts from one sound run,
 * changes a few fields and compares the problems found with the exact messages expected. The run
 * lies right on the picture limit, so a single change is enough to break a rule. Levels are
 * numbered from 1, while the vector counts from 0.
 */
#include <gtest/gtest.h>

#include "levels/LevelSetRules.h"

namespace {

using Game::LevelSetRules;
using Game::LevelSummary;

// Twenty levels of even effort, every tenth hard and a peak; pictures a to n on the first
// fourteen, outlines after.
std::vector<LevelSummary> SoundRun() {
    std::vector<LevelSummary> levels;
    for (int n = 1; n <= 20; ++n) {
        LevelSummary l;
        l.number = n;
        l.hard = n % 10 == 0;
        l.picture = n <= 14;
        // Level 1 gets "a" and level 14 gets "n", so no picture repeats. Fourteen of 20 is exactly
        // the 70 % that the rules ask for.
        l.board = l.picture ? std::string(1, static_cast<char>('a' + n - 1)) : "hexagon";
        l.effort = l.hard ? 40 : 10;
        levels.push_back(l);
    }
    return levels;
}

LevelSetRules::Rules Rules() {
    return {0.7, 5, {2.0, 10, 4.0}};
}

TEST(LevelSetRules, ASoundRunBreaksNoRule) {
    const std::vector<std::string> problems = LevelSetRules::Check(SoundRun(), Rules());
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(LevelSetRules, EachBrokenRuleNamesItsLevel) {
    struct Case {
        const char* what;
        void (*change)(std::vector<LevelSummary>&);
        const char* problem;
    };
    // Index 13 is level 14, and losing it leaves 13 pictures. Index 7 puts "d" four levels after
    // level 4. An effort of 21 is just above 2 * 10, and a hard level at 10 only equals its
    // median.
    const std::vector<Case> cases = {
        {"too few pictures", [](std::vector<LevelSummary>& l) { l[13].picture = false; },
         "13 of 20 boards are pictures, fewer than 14 (70 %)"},
        {"a picture back too soon", [](std::vector<LevelSummary>& l) { l[7].board = "d"; },
         "level_8: picture \"d\" again after level_4, fewer than 5 levels apart"},
        {"a spike", [](std::vector<LevelSummary>& l) { l[4].effort = 21; },
         "level_5: effort 21 is more than 2 times the median 10 of its 10 nearest levels"},
        {"a flat peak", [](std::vector<LevelSummary>& l) { l[19].effort = 10; },
         "level_20: a hard level with effort 10, no more than the median 10 of its 10 nearest "
         "levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<LevelSummary> levels = SoundRun();
        c.change(levels);
        const std::vector<std::string> problems = LevelSetRules::Check(levels, Rules());
        // Exactly one problem: a change must not set off a second rule as well.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems.front(), c.problem);
    }
}

TEST(LevelSetRules, APictureMayComeBackAfterTheGap) {
    std::vector<LevelSummary> levels = SoundRun();
    levels[5].board = "a";   // five levels after level 1
    levels[10].board = "a";  // and again five later
    EXPECT_TRUE(LevelSetRules::Check(levels, Rules()).empty());
    // Level 15 is an outline in the sound run, so it has to become a picture before its board can
    // count as a repeat. The distance is now 15 - 11 = 4, one short of the gap.
    levels[14].picture = true;
    levels[14].board = "a";  // four after level 11
    const std::vector<std::string> problems = LevelSetRules::Check(levels, Rules());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems.front(),
              "level_15: picture \"a\" again after level_11, fewer than 5 levels apart");
}

}  // namespace
