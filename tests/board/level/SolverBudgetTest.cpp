/*
 * Runs one small level through the solver and the level check, with a placement budget too small
 * to finish and then with the default one. A search cut short must be marked as given up, both in
 * the solver's result and in the problems the check lists. The limit handed to the check is the
 * one its search obeys.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "board/level/LevelCheck.h"
#include "board/level/LevelFile.h"
#include "board/level/LevelSolver.h"

namespace {

// Three real pieces and a decoy: finishing the empty board takes three placements at least.
const char* kLevel = R"([
    {"id": 1, "shape": [[0, 0, 0], [0, 1, 1], [1, 0, 1], [1, 1, 0]]},
    {"id": 2, "shape": [[0, 2, 0], [0, 3, 1], [1, 2, 1], [1, 3, 0]]},
    {"id": 3, "shape": [[0, 4, 0], [0, 5, 1], [1, 4, 1], [1, 5, 0]]},
    {"id": 4, "shape": [[0, 0, 0], [0, 1, 1]], "real": 0}])";

TEST(SolverBudget, CompletingWithinABudgetSaysWhenItGaveUp) {
    const Game::LevelReadResult read = Game::LevelFile::Read("level_5", kLevel);
    ASSERT_TRUE(read.ok());
    const Game::LevelSolver solver(*read.level);

    // One placement cannot fill a board that needs three, so the search stops with no plan.
    const Game::Completion cut = solver.CompleteWithin({}, 1);
    EXPECT_TRUE(cut.budgetExceeded);
    EXPECT_FALSE(cut.plan);
    EXPECT_EQ(cut.nodes, 1);

    const Game::Completion done = solver.CompleteWithin({}, Game::LevelLimits{}.maxSolverNodes);
    EXPECT_FALSE(done.budgetExceeded);
    ASSERT_TRUE(done.plan);
    EXPECT_EQ(done.plan->size(), 3u);
    EXPECT_EQ(*done.plan, *solver.Complete({}));
}

TEST(SolverBudget, TheLevelCheckReportsAGivenUpSearchInsteadOfACountOfFillings) {
    Game::LevelLimits limits;
    limits.maxSolverNodes = 2;
    const Game::LevelReport report = Game::LevelCheck::Check("level_5", kLevel, limits);
    ASSERT_FALSE(report.ok());
    EXPECT_NE(std::find(report.problems.begin(), report.problems.end(),
                        "level_5: the solver gave up after 2 placements; whether the filling is "
                        "unique is not known"),
              report.problems.end());
    // The same text passes under the default limits, so the budget of 2 alone made the check fail.
    EXPECT_TRUE(Game::LevelCheck::Check("level_5", kLevel).ok());
}

}  // namespace
