/*
 * Lets the automatic player work through the real screens and checks the wins, level and coins it
 * leaves behind. A test sets the level and loads a scene, creates the player, and then steps
 * frames until the player asks the runtime to quit.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ScreensRun.h"
#include "board/Battle.h"
#include "board/Shape.h"
#include "board/Triangle.h"
#include "engine/scene/GameObject.h"
#include "framework/forms/UIManager.h"
#include "progress/GameManager.h"
#include "screens/AutoPlayer.h"

namespace {

using Testing::ScreensRun;

// Steps until the player has ended the run; false when it has not within the seconds.
bool PlayUntilQuit(ScreensRun& run, double seconds) {
    // The time limit keeps a stuck player from hanging the test.
    const double end = run.rt().runtime().time() + seconds;
    while (!run.rt().runtime().quitRequested() && run.rt().runtime().time() < end) {
        run.Step();
    }
    return run.rt().runtime().quitRequested();
}

TEST(AutoPlayer, LiftsAWronglyPlacedPieceFirstAndWinsWithRealTouches) {
    ScreensRun run(200, {{12, ScreensRun::kWithDecoy}});
    run.game().CurrentLevel = 12;
    run.gd().Level = 12;
    run.Load("BattleScene");
    run.Step();
    Game::Battle& battle = run.battle();
    // The decoy lies on the board's first two cells, where no filling has it.
    const auto& shapes = battle.Shapes();
    const auto decoy =
        *std::find_if(shapes.begin(), shapes.end(), [](const auto& s) { return !s->Real; });
    // The board cells with the same row and column as the decoy's triangles, which is what
    // PlaceShape is given.
    std::vector<Engine::Handle<Game::Triangle>> cells;
    for (const auto& t : decoy->GetShapeBoxes()) {
        for (const auto& c : battle.ChessboardBoxes()) {
            if (c->rowAndCol == t->rowAndCol) {
                cells.push_back(c);
            }
        }
    }
    battle.PlaceShape(decoy, cells, false);

    const auto player = Game::AutoPlayer::Create(1);
    ASSERT_TRUE(PlayUntilQuit(run, 30));
    EXPECT_EQ(player->Wins(), 1);
    EXPECT_FALSE(decoy->Placed());
    EXPECT_TRUE(run.log.Contains(Engine::LogLevel::Info, "AutoPlayer: lift piece 4"));
    EXPECT_EQ(run.gd().Level, 13);
    // The 100 coins of a new record and 5 for the win; a bought hint would leave less.
    EXPECT_EQ(run.gd().Coin, 105) << "the player spends nothing";
    EXPECT_TRUE(TOOLS::UIManager::GetInstance()->HasPopForm("WinForm"));
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(run.log.errors().empty()) << run.log.errors().front();
}

TEST(AutoPlayer, PlaysFromTheLevelSelectOnPastTheWinPopup) {
    ScreensRun run;
    run.gd().Level = 31;
    run.Load("MainScene");
    const auto player = Game::AutoPlayer::Create(2);
    ASSERT_TRUE(PlayUntilQuit(run, 60));
    EXPECT_EQ(player->Wins(), 2);
    // Levels 31 and 32 are won, which opens 33, while CurrentLevel stays at the last one played.
    EXPECT_EQ(run.gd().Level, 33);
    EXPECT_EQ(run.game().CurrentLevel, 32);
    // The sign-in popup was declined, not signed.
    EXPECT_EQ(run.gd().SignInProgress, 0);
    EXPECT_EQ(run.gd().Coin, 110);
    EXPECT_TRUE(run.log.errors().empty()) << run.log.errors().front();
}

}  // namespace
