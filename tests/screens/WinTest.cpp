/*
 * Wins levels by dragging the pieces home and checks the popup that follows: the reward, the panel
 * it shows, its timing and where its buttons lead. Two numbers steer the tests: gd().Level is the
 * furthest level reached and CurrentLevel the one being played, and a win pays only when they
 * match. WinLevel waits for the popup to take touches unless asked to stop at its start. Events,
 * advert calls and scene loads are cleared or counted from a known point, so each check sees just
 * its own step.
 */
#include <gtest/gtest.h>

#include "ScreensRun.h"
#include "board/Battle.h"
#include "board/LevelSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "framework/forms/UIManager.h"
#include "progress/GameManager.h"
#include "screens/WinForm.h"

namespace {

using Testing::ScreensRun;

// Finds active objects alone, so a panel that exists in the popup but is switched off counts as
// not shown.
bool Shown(const std::string& name) {
    return static_cast<bool>(ScreensRun::Find(name));
}

TEST(Win, OnlyTheFurthestLevelReachedGrantsCoinsAndTheNextLevel) {
    struct Case {
        int reached;
        int played;
        bool rewarded;
    };
    // Winning level 5 at level 5 gives level 6 and 105 coins. Replaying level 3 leaves level 5 and
    // 100 coins, and sends no event.
    for (const Case& c : {Case{5, 5, true}, Case{5, 3, false}, Case{1, 1, true}}) {
        SCOPED_TRACE(c.played);
        ScreensRun run;
        run.gd().Level = c.reached;
        run.game().Save();
        run.game().CurrentLevel = c.played;
        run.Load("BattleScene");
        run.Step();
        // Throws away the events sent while the scene loaded, so the next call returns the win's
        // alone.
        run.NewEvents();
        run.WinLevel();
        ASSERT_TRUE(TOOLS::UIManager::GetInstance()->HasPopForm("WinForm"));
        EXPECT_EQ(run.gd().Level, c.rewarded ? c.reached + 1 : c.reached);
        EXPECT_EQ(run.gd().Coin, c.rewarded ? 105 : 100);
        // The comma closes the number: without it, a search for level 6 would also match 60.
        EXPECT_NE(run.SaveText().find("\"Level\":" + std::to_string(run.gd().Level) + ","),
                  std::string::npos);
        const auto form = ScreensRun::Find("WinForm")->GetComponent<Game::WinForm>();
        EXPECT_EQ(form->coins->activeSelf(), c.rewarded);
        EXPECT_TRUE(Shown("WinPanel"));
        EXPECT_FALSE(Shown("CompletePanel"));
        const auto events = run.NewEvents();
        if (c.rewarded) {
            // One event exactly, carrying the level just opened and not the one won: after level 5
            // the index is 6.
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].ToJsonLine(),
                      R"({"event":"level_up","params":{"new_level_index":)" +
                          std::to_string(c.reached + 1) + R"(,"ver":")" +
                          Engine::Application::version() + R"("}})");
        } else {
            EXPECT_TRUE(events.empty());
        }
        EXPECT_TRUE(run.log.errors().empty()) << run.log.errors().front();
    }
}

TEST(Win, ThePopupComesInOnceTheFinishedBoardHasBeenSeenAndItsCoinsCountUp) {
    ScreensRun run;
    run.Load("BattleScene");
    run.Step();
    // Returns as soon as the popup has started; the plain call would wait until it has come in and
    // skip the stretch tested here.
    run.WinLevel(true);
    // The win is taken at once; the popup is not seen, nor touched, while the light passes
    // over the board.
    ASSERT_TRUE(TOOLS::UIManager::GetInstance()->HasPopForm("WinForm"));
    EXPECT_EQ(run.gd().Level, 2);
    const auto form = ScreensRun::Find("WinForm")->GetComponent<Game::WinForm>();
    const auto panel = ScreensRun::Find("Panel");
    const auto backdrop = ScreensRun::Find("Backdrop")->GetComponent<Engine::Image>();
    // Reads the number handed to the label and not its finished text, so the check does not depend
    // on the language.
    const auto count = [&] { return form->coinLabel->arguments().front(); };
    run.StepSeconds(0.8);
    EXPECT_EQ(panel->transform().localScale().x, 0.0f);
    EXPECT_EQ(backdrop->color().a, 0.0f) << "the board is not darkened";
    EXPECT_FALSE(run.Reachable(ScreensRun::Find("NextBtn")));
    EXPECT_FALSE(run.Reachable(ScreensRun::Find("MenuBtn")))
        << "not even at the point it shrank to";
    EXPECT_EQ(count(), "0");
    // Then it comes in, and the coins count up to what was won.
    run.StepSeconds(0.5);
    // 1.3 seconds after the popup started. The limits are loose because the animation may still be
    // settling.
    EXPECT_GT(panel->transform().localScale().x, 0.9f);
    EXPECT_GT(backdrop->color().a, 0.5f);
    EXPECT_TRUE(run.Reachable(ScreensRun::Find("NextBtn")));
    std::vector<std::string> shown;
    // Keeps a value only when it differs from the one before: 0, 0, 1, 1, 2 is stored as 0, 1, 2.
    // A jump from 0 straight to 5 would leave two entries and fail the check for at least four.
    for (int i = 0; i < 60; ++i) {
        run.Step();
        if (shown.empty() || shown.back() != count()) {
            shown.push_back(count());
        }
    }
    EXPECT_EQ(shown.back(), "5");
    EXPECT_GE(shown.size(), 4u) << "counted, not jumped";
    EXPECT_TRUE(run.log.errors().empty()) << run.log.errors().front();
}

TEST(Win, TheLastLevelOfAGameWithoutMadeLevelsShowsTheCompletionPanelAndPlaysItAgain) {
    ScreensRun run(5);
    // The last level is set to the number of levels given, so there is nothing to go on to after
    // level 5.
    run.game().LastLevel = 5;
    run.gd().Level = 5;
    run.game().CurrentLevel = 5;
    run.Load("BattleScene");
    run.Step();
    run.WinLevel();
    EXPECT_TRUE(Shown("CompletePanel"));
    EXPECT_FALSE(Shown("WinPanel"));
    // The level reached still moves one past the last, to 6, and with that the game counts as
    // complete.
    EXPECT_EQ(run.gd().Level, 6);
    EXPECT_TRUE(run.game().IsComplete());
    const auto form = ScreensRun::Find("WinForm")->GetComponent<Game::WinForm>();
    EXPECT_EQ(form->completeTitle->key(), "win.complete");
    EXPECT_EQ(form->completeNextLabel->key(), "win.replay");
    ASSERT_TRUE(run.Tap("NextBtn"));
    // There is no level 6 to play, so the button starts level 5 again.
    EXPECT_EQ(run.game().CurrentLevel, 5);
    EXPECT_EQ(run.scene(), "BattleScene");
    EXPECT_FALSE(TOOLS::UIManager::GetInstance()->HasPopForm());
}

TEST(Win, TheLastShippedLevelOffersMoreLevelsAndLevel201IsMadeAndWonLikeAnyOther) {
    ScreensRun run(200, {{200, ScreensRun::kWithDecoy}});
    run.gd().Level = 200;
    run.game().CurrentLevel = 200;
    run.Load("BattleScene");
    run.Step();
    run.WinLevel();
    EXPECT_TRUE(Shown("CompletePanel"));
    EXPECT_FALSE(Shown("WinPanel"));
    const auto form = ScreensRun::Find("WinForm")->GetComponent<Game::WinForm>();
    // The same panel as at the end of a game without made levels, but with other words: it offers
    // to go on, not to replay.
    EXPECT_EQ(form->completeTitle->key(), "win.more.title");
    EXPECT_EQ(form->completeNextLabel->key(), "win.more");
    EXPECT_EQ(run.gd().Level, 201);
    ASSERT_TRUE(run.Tap("NextBtn"));
    run.Step();
    EXPECT_EQ(run.game().CurrentLevel, 201);
    ASSERT_EQ(run.scene(), "BattleScene");
    // The battle plays the made level 201: a board of ten pieces or so, a picture or an outline.
    const std::optional<Game::Level> made = Game::LevelSource::Current().Numbered(201);
    ASSERT_TRUE(made);
    EXPECT_GE(made->RealCount(), 9);
    // Compares the running battle with the level asked from the source by number: one box for each
    // board cell and one shape for each piece.
    EXPECT_EQ(run.battle().ChessboardBoxes().size(), made->boardCells.size());
    EXPECT_EQ(run.battle().Shapes().size(), made->pieces.size());
    run.WinLevel();
    EXPECT_TRUE(Shown("WinPanel"));
    EXPECT_EQ(run.gd().Level, 202);
    // 100 at the start and 5 for each of levels 200 and 201.
    EXPECT_EQ(run.gd().Coin, 110);
    EXPECT_TRUE(run.log.errors().empty()) << run.log.errors().front();
}

TEST(Win, AnInterstitialIsAskedForEveryThirdNextPressWhileAdvertsAreOn) {
    for (const bool hasAds : {true, false}) {
        SCOPED_TRACE(hasAds);
        ScreensRun run;
        run.gd().HasAds = hasAds;
        // Shared with the listener, which the runtime holds. The run is declared first and so
        // destroyed last, and a plain local counter would be gone by then.
        auto loads = std::make_shared<int>(0);
        run.rt().runtime().scenes().AddLoadedListener([loads](const std::string&) { ++*loads; });
        run.Load("BattleScene");
        run.ads().ClearCalls();
        std::vector<int> asked;
        // Seven presses cover two full rounds of three and one press beyond. Play starts at level
        // 1, so press n wins level n.
        for (int press = 1; press <= 7; ++press) {
            run.Step();
            run.WinLevel();
            const int before = *loads;
            ASSERT_TRUE(run.Tap("NextBtn")) << press;
            EXPECT_EQ(run.game().CurrentLevel, press + 1);
            const auto ops = run.ads().ops();
            // The question whether an interstitial is ready is the sign that one was asked for,
            // whatever the answer.
            if (std::count(ops.begin(), ops.end(),
                           "HasInterstitialReady facets_interstitial_levels")) {
                asked.push_back(press);
                // The next level waits for delayTime, under the popup's own mask.
                EXPECT_EQ(*loads, before);
                // The load comes between 0.25 and 0.35 seconds after the press. On the other
                // presses it has already happened when Tap returns.
                run.StepSeconds(0.25);
                EXPECT_EQ(*loads, before);
                run.StepSeconds(0.1);
            }
            EXPECT_EQ(*loads, before + 1);
            run.ads().ClearCalls();
        }
        // With adverts off the list stays empty, which also shows that each of those presses
        // loaded its level without the delay.
        EXPECT_EQ(asked, hasAds ? (std::vector<int>{3, 6}) : std::vector<int>{});
        // Seven wins at 5 coins each on top of 100; adverts make no difference to the reward.
        EXPECT_EQ(run.gd().Coin, 135);
    }
}

// The count is reached through the class and not through a form, so it could outlive a run. If it
// did, the third press would fall at a different place in the next test.
TEST(Win, TheCountOfNextLevelPressesBelongsToTheRun) {
    {
        ScreensRun run;
        run.Load("BattleScene");
        for (int press = 1; press <= 2; ++press) {
            run.Step();
            run.WinLevel();
            ASSERT_TRUE(run.Tap("NextBtn"));
        }
        EXPECT_EQ(Game::WinForm::WinTimes(), 2);
    }
    ScreensRun next;
    EXPECT_EQ(Game::WinForm::WinTimes(), 0) << "every run starts the count afresh";
}

TEST(Win, TheMenuButtonLeadsToTheLevelSelect) {
    ScreensRun run;
    // Keeps the sign-in calendar from opening over the level select this leads to.
    run.SignedInToday();
    run.Load("BattleScene");
    run.Step();
    run.WinLevel();
    ASSERT_TRUE(run.Tap("MenuBtn"));
    EXPECT_EQ(run.scene(), "MainScene");
}

}  // namespace
