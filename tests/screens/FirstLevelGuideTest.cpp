/*
 * Plays the start of a battle and checks when the guide appears, what it shows and what ends it.
 * Two things decide the cases: the furthest level in the record and the level, or daily puzzle,
 * chosen for play. Both are set before the battle scene is loaded. The guide's parts are found
 * below the "Guide" object, but the copy of the piece is looked up by its own name in the scene.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ScreensRun.h"
#include "board/Battle.h"
#include "board/Shape.h"
#include "engine/input/InputService.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "progress/GameManager.h"
#include "progress/TimeTools.h"
#include "screens/FirstLevelGuide.h"

// A new player's first level shows how to play; nobody else sees it.

namespace {

using Testing::ScreensRun;

// A child of the guide by name; none when the guide is not there.
Engine::Handle<Engine::GameObject> OfGuide(const std::string& name) {
    const auto guide = ScreensRun::Find("Guide");
    const auto child = guide ? guide->transform().Find(name) : nullptr;
    return child ? Engine::MakeHandle(&child->gameObject()) : nullptr;
}

bool GuideShown() {
    const auto guide = ScreensRun::Find("Guide");
    return guide && guide->GetComponent<Game::FirstLevelGuide>()->Showing();
}

TEST(FirstLevelGuide, ANewPlayersFirstLevelShowsAHandCarryingTheFirstPieceInEitherLanguage) {
    for (const char* language : {"English", "Chinese"}) {
        SCOPED_TRACE(language);
        ScreensRun run;
        // Set before the battle is loaded, so the guide is created in this language.
        Engine::Localization::SetCurrentLanguage(language);
        run.game().CurrentLevel = 1;
        run.Load("BattleScene");
        run.Step();
        ASSERT_TRUE(GuideShown());
        EXPECT_EQ(OfGuide("Line")->GetComponent<Engine::Text>()->text(),
                  Engine::Localization::GetString(language, "guide.drag", {}));
        // The comparison above would also hold if both sides gave back the bare key, so a missing
        // translation is ruled out separately.
        EXPECT_NE(OfGuide("Line")->GetComponent<Engine::Text>()->text(), "guide.drag");

        // The hand goes from the piece towards the board and the copy with it, lifted and at
        // the board's size; the real piece stays in the tray.
        const auto hand = OfGuide("Hand");
        const auto ghost = ScreensRun::Find(Game::FirstLevelGuide::kGhostName);
        ASSERT_TRUE(hand && ghost);
        const auto piece = run.battle().Shapes().front();
        const Engine::Vector3 home = piece->transform().position();
        const float start = hand->transform().position().y;
        float highest = start;
        float largest = 0.0f;
        // The hand moves and starts over, so its place at the end says little. The greatest height
        // and size over 150 frames are kept instead.
        for (int i = 0; i < 150; ++i) {
            run.Step();
            highest = std::max(highest, hand->transform().position().y);
            largest = std::max(largest, ghost->transform().localScale().x);
        }
        EXPECT_GT(highest - start, 1.0f) << "the hand goes up to the board";
        EXPECT_NEAR(largest, run.battle().chessboardScale, 1e-4f) << "carried at the board's size";
        // Only the copy travels: the piece must be exactly where it was before the frames ran.
        EXPECT_EQ(piece->transform().position(), home);
        EXPECT_FALSE(piece->Placed());
        EXPECT_TRUE(GuideShown()) << "over and over";

        // The first touch takes it away for good.
        run.rt().runtime().Service<Engine::InputService>().FingerDown(0, {5, 5});
        // A frame between press and release lets the press be seen by itself.
        run.Step();
        run.rt().runtime().Service<Engine::InputService>().FingerUp(0, {5, 5});
        // Longer than the 150 frames watched above, so a guide that merely paused would have time
        // to show again.
        run.Step(200);
        EXPECT_FALSE(GuideShown());
        EXPECT_FALSE(ScreensRun::Find(Game::FirstLevelGuide::kGhostName));
        EXPECT_TRUE(run.log.errors().empty()) << run.log.errors().front();
    }
}

TEST(FirstLevelGuide, NoOtherLevelOrPlayerSeesIt) {
    // "reached" goes into the record and "played" is the level opened. The second and third cases
    // open level 1 and differ from a new player only in the record.
    struct Case {
        const char* who;
        int reached;
        int played;
    };
    for (const Case& c : {Case{"level 2 of a player who won level 1", 2, 2},
                          Case{"level 1 again once a level is won", 2, 1},
                          Case{"a player far on, on level 1", 40, 1}}) {
        SCOPED_TRACE(c.who);
        ScreensRun run;
        run.gd().Level = c.reached;
        run.game().CurrentLevel = c.played;
        run.Load("BattleScene");
        // Thirty frames and not one, so that a guide appearing late would be noticed too.
        run.Step(30);
        EXPECT_FALSE(GuideShown());
        EXPECT_FALSE(OfGuide("Hand"));
        EXPECT_FALSE(ScreensRun::Find(Game::FirstLevelGuide::kGhostName));
    }
}

TEST(FirstLevelGuide, ANewPlayersDailyPuzzleIsNotTheFirstLevel) {
    ScreensRun run;
    // The record is still a new player's, with level 1 the furthest, so the daily choice alone
    // must keep the guide away.
    run.game().CurrentDaily = Game::TimeTools::GetDateDays();
    run.Load("BattleScene");
    run.Step(30);
    EXPECT_FALSE(GuideShown());
    EXPECT_FALSE(ScreensRun::Find(Game::FirstLevelGuide::kGhostName));
}

TEST(FirstLevelGuide, WinningTheFirstLevelEndsItForGood) {
    ScreensRun run;
    run.game().CurrentLevel = 1;
    run.Load("BattleScene");
    run.Step();
    ASSERT_TRUE(GuideShown());
    run.WinLevel();
    ASSERT_TRUE(run.Tap("MenuBtn"));
    // Level 1 is chosen again by hand; what differs from the first visit is the win now in the
    // record.
    run.game().CurrentLevel = 1;
    run.Load("BattleScene");
    run.Step(30);
    EXPECT_FALSE(GuideShown());
}

}  // namespace
