#include <gtest/gtest.h>

#include "ScreensRun.h"
#include "progress/GameManager.h"
#include "screens/AutoPlayer.h"

namespace {

using Testing::ScreensRun;

// A level the solver cannot finish within its budget: the player pauses, goes back to the level
// select like a person who gives up, and ends the run there, since the next level is not open.
TEST(AutoPlayerGiveUp, WhenTheSolverGivesUpThePlayerLeavesTheLevelForTheLevelSelect) {
    ScreensRun run(200, {{12, ScreensRun::kWithDecoy}});
    run.SignedInToday();
    run.game().CurrentLevel = 12;
    run.gd().Level = 12;
    run.Load("BattleScene");
    const auto player = Game::AutoPlayer::Create(1);
    player->solverBudget = 1;
    const double end = run.rt().runtime().time() + 30;
    while (!run.rt().runtime().quitRequested() && run.rt().runtime().time() < end) {
        run.Step();
    }
    ASSERT_TRUE(run.rt().runtime().quitRequested());
    EXPECT_EQ(run.scene(), "MainScene");
    EXPECT_EQ(player->Wins(), 0);
    EXPECT_EQ(run.gd().Level, 12);
    EXPECT_TRUE(run.log.Contains(
        Engine::LogLevel::Warning,
        "AutoPlayer: the solver gave up on level 12 after 1 placements; back to the level select"));
    EXPECT_TRUE(run.log.Contains(Engine::LogLevel::Info, "AutoPlayer: tap the pause button"));
    EXPECT_TRUE(run.log.Contains(Engine::LogLevel::Info, "AutoPlayer: tap PauseForm/MenuBtn"));
    EXPECT_EQ(run.log.errors(),
              std::vector<std::string>{"AutoPlayer: the solver gave up on level 12 and no later "
                                       "level is open; ending the run"});
}

}  // namespace
