#include <gtest/gtest.h>

#include "levels/Climb.h"

namespace {

using Game::Climb;

TEST(Climb, TheNeighboursAreTheNearestLevelsOnBothSidesOrMoreFromOneSideAtTheEnds) {
    const std::vector<std::int64_t> efforts = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    struct Case {
        std::size_t index;
        int neighbours;
        double median;
    };
    const std::vector<Case> cases = {
        {6, 4, 7.0},    // 5, 6, 8, 9
        {6, 10, 7.0},   // 2 to 6 and 8 to 12
        {0, 4, 3.5},    // 2, 3, 4, 5
        {13, 3, 12.0},  // 11, 12, 13
        {1, 10, 6.5},   // 1 and 3 to 11
        {0, 40, 8.0},   // all the others
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_DOUBLE_EQ(Climb::NeighbourMedian(efforts, c.index, c.neighbours), c.median);
    }
}

TEST(Climb, ASpikeIsALevelOutsideTheHardOnesAboveTwiceItsNeighboursMedian) {
    std::vector<std::int64_t> efforts(21, 10);
    std::vector<bool> hard(21, false);
    efforts[5] = 21;  // a spike
    efforts[9] = 20;  // just within
    efforts[15] = 80;
    hard[15] = true;  // a peak
    hard[19] = true;  // a hard level no harder than the others
    const Climb::Rules rules{2.0, 10, 4.0};
    EXPECT_EQ(Climb::Spikes(efforts, hard, rules), (std::vector<std::size_t>{5}));
    EXPECT_EQ(Climb::FlatPeaks(efforts, hard, rules), (std::vector<std::size_t>{19}));
}

TEST(Climb, PickFollowsARisingCurveMakesHardLevelsPeaksAndLeavesNoSpike) {
    // Thirty levels, every tenth hard, each with easy, middling and hard candidates that grow
    // along the run; level 13 has only very hard ones but for one, level 20 only easy ones.
    std::vector<std::vector<std::int64_t>> candidates;
    std::vector<bool> hard;
    for (int i = 0; i < 30; ++i) {
        const std::int64_t base = 10 + 2 * i;
        candidates.push_back({base, 2 * base, 8 * base});
        hard.push_back((i + 1) % 10 == 0);
    }
    candidates[12] = {40 * 36, 30 * 36, 36};
    candidates[19] = {10, 12};
    const Climb::Rules rules{2.0, 10, 4.0};
    const std::vector<std::size_t> pick = Climb::Pick(candidates, {}, hard, rules);
    ASSERT_EQ(pick.size(), candidates.size());
    std::vector<std::int64_t> efforts;
    for (std::size_t i = 0; i < pick.size(); ++i) {
        ASSERT_LT(pick[i], candidates[i].size());
        efforts.push_back(candidates[i][pick[i]]);
    }
    EXPECT_TRUE(Climb::Spikes(efforts, hard, rules).empty());
    EXPECT_EQ(pick[12], 2u) << "the only candidate within the rule";
    EXPECT_EQ(pick[9], 2u) << "a hard level takes a candidate well above the curve";
    EXPECT_EQ(pick[19], 1u) << "a hard level without a harder one takes its hardest";
    EXPECT_EQ(Climb::FlatPeaks(efforts, hard, rules), (std::vector<std::size_t>{19}));
    // Away from the hard levels the choice follows the curve: the same candidate each time.
    for (std::size_t i : {3u, 4u, 5u, 14u, 15u}) {
        EXPECT_EQ(pick[i], pick[3]) << i;
    }
    EXPECT_EQ(Climb::Pick(candidates, {}, hard, rules), pick) << "the same choice every time";
}

}  // namespace
