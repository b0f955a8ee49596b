/*
 * Plays the battle screen by tapping its buttons and checks what follows in coins, hints, decoys,
 * popups, analytics events and the save. StartLevel loads the scene for a level, and time then
 * passes only as the test steps it, so delays can be checked from both sides. Events that came
 * with loading are taken out with NewEvents before a tap whose own events are to be counted.
 */
#include <gtest/gtest.h>

#include <thread>

#include "ScreensRun.h"
#include "board/Battle.h"
#include "board/GameDefine.h"
#include "board/Shape.h"
#include "board/Triangle.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/forms/UIManager.h"
#include "framework/messaging/MessageCenter.h"
#include "progress/GameManager.h"
#include "screens/BattleForm.h"
#include "screens/TipsForm.h"

namespace {

using Services::AnalyticsEvent;
using Services::AnalyticsParameters;
using Testing::ScreensRun;

// The button has to be showing: Find gives nothing for a hidden one, and the result is used
// without a check.
bool Interactable(const std::string& name) {
    return ScreensRun::Find(name)->GetComponent<Engine::Button>()->interactable;
}

AnalyticsParameters Params(std::vector<AnalyticsParameters::Entry> entries) {
    AnalyticsParameters p;
    for (auto& [key, value] : entries) {
        p.Set(key, value);
    }
    return p;
}

// Asked at run time, so the expected events do not depend on a version written into the test.
std::string Version() {
    return Engine::Application::version();
}

// The notice popup that is open, and which of its notices shows ("coins", "network").
std::string Notice() {
    // An empty string means that no notice popup is open, while "none" means that one is open with
    // neither notice showing.
    for (const auto& form : TOOLS::UIManager::GetInstance()->forms()) {
        if (const auto tips = form.As<Game::TipsForm>()) {
            return tips->cointips->activeSelf()      ? "coins"
                   : tips->networktips->activeSelf() ? "network"
                                                     : "none";
        }
    }
    return "";
}

int HintedCells(Game::Battle& battle) {
    int n = 0;
    for (const auto& [at, cell] : battle.TipsBoxes()) {
        // Counts the cells that are switched on, not the entries in TipsBoxes.
        n += cell->gameObject().activeSelf() ? 1 : 0;
    }
    return n;
}

struct Level {
    int number;
    const char* text;
};

void StartLevel(ScreensRun& run, int level) {
    // The level has to be set before the load, because the scene is built for CurrentLevel.
    run.game().CurrentLevel = level;
    run.Load("BattleScene");
}

TEST(BattleScreen, TheLevelTheBackgroundAndTheDecoyButtonFollowTheLevel) {
    struct Case {
        int level;
        bool hard;
        bool decoys;
    };
    // Levels 10 and 11 are given a layout with a decoy. Level 11 then has a decoy without the hard
    // background and level 20 the hard background without a decoy, so neither can be mistaken for
    // the cause of the other.
    ScreensRun run(200, {{10, ScreensRun::kWithDecoy}, {11, ScreensRun::kWithDecoy}});
    for (const Case& c : {Case{9, false, false}, Case{10, true, true}, Case{11, false, true},
                          Case{20, true, false}}) {
        SCOPED_TRACE(c.level);
        StartLevel(run, c.level);
        run.Step();
        EXPECT_EQ(ScreensRun::Find("LevelText")->GetComponent<Engine::Text>()->text(),
                  std::to_string(c.level));
        const auto bg = ScreensRun::Find("BgCanvas")->transform().Find("Background");
        EXPECT_EQ(bg->GetComponent<Engine::Image>()->sprite()->name(),
                  c.hard ? "bg_hard" : "bg_normal");
        EXPECT_EQ(static_cast<bool>(ScreensRun::Find("RemoveVirtualBtn")), c.decoys);
    }
    EXPECT_TRUE(run.log.errors().empty()) << run.log.errors().front();
}

TEST(BattleScreen, CoinPricesBuyAtTheirPriceAndNotBelow) {
    struct Case {
        const char* button;
        int coins;
        bool buys;
        const char* event;
    };
    // Each button is tried one coin below its price and exactly at it: 19 and 20 for a hint, 29
    // and 30 for removing a decoy.
    for (const Case& c :
         {Case{"TipsBtn", 19, false, "tips_coins"}, Case{"TipsBtn", 20, true, "tips_coins"},
          Case{"RemoveVirtualBtn", 29, false, "remove_virtual_shape"},
          Case{"RemoveVirtualBtn", 30, true, "remove_virtual_shape"}}) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.coins));
        // A new run for each case, so that coins, hints and decoys used up in one do not reach the
        // next.
        ScreensRun run(200, {{12, ScreensRun::kWithDecoy}});
        run.gd().Coin = c.coins;
        StartLevel(run, 12);
        run.Step();
        // Drops the events of loading the level, so the single event counted below must come from
        // the tap.
        run.NewEvents();
        ASSERT_TRUE(run.Tap(c.button));
        EXPECT_EQ(run.gd().Coin, c.buys ? 0 : c.coins);
        if (c.buys) {
            // Read straight after the tap: the purchase has to be in the save at once, without
            // waiting for the end of the level.
            EXPECT_NE(run.SaveText().find("\"Coin\":0,"), std::string::npos);
        }
        const std::vector<AnalyticsEvent> events = run.NewEvents();
        if (c.buys) {
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].kind, "custom");
            EXPECT_EQ(events[0].name, c.event);
            EXPECT_EQ(events[0].params, Params({{"ver", Version()}, {"level", 12}}));
            EXPECT_EQ(Notice(), "");
        } else {
            EXPECT_TRUE(events.empty());
            EXPECT_EQ(Notice(), "coins");
        }
        Game::Battle& battle = run.battle();
        if (std::string(c.button) == "TipsBtn") {
            EXPECT_EQ(HintedCells(battle), c.buys ? 4 : 0);
        } else {
            // A removed decoy stays in Shapes and is recognised by no longer taking touches.
            EXPECT_EQ(std::count_if(battle.Shapes().begin(), battle.Shapes().end(),
                                    [](const auto& s) { return !s->Real && !s->TouchEnable(); }),
                      c.buys ? 1 : 0);
        }
    }
}

TEST(BattleScreen, AfterTheLastDecoyTheButtonStaysButDoesNotReact) {
    ScreensRun run(200, {{12, ScreensRun::kWithDecoy}});
    StartLevel(run, 12);
    run.Step();
    ASSERT_TRUE(run.Tap("RemoveVirtualBtn"));
    // 100 coins less the 30 for the decoy. The second tap below must leave the 70 as they are.
    EXPECT_EQ(run.gd().Coin, 70);
    EXPECT_TRUE(ScreensRun::Find("RemoveVirtualBtn"));
    EXPECT_FALSE(Interactable("RemoveVirtualBtn"));
    run.Tap("RemoveVirtualBtn");
    EXPECT_EQ(run.gd().Coin, 70);
}

TEST(BattleScreen, HintsRunOutAndTheHintButtonsStopReacting) {
    ScreensRun run;
    StartLevel(run, 3);
    // Goes past the 5 seconds for which the video button is hidden, so that both hint buttons can
    // be checked at the end.
    run.StepSeconds(5.1);
    ASSERT_TRUE(ScreensRun::Find("AdTipsBtn"));
    ASSERT_TRUE(run.Tap("TipsBtn"));
    EXPECT_TRUE(Interactable("TipsBtn"));
    ASSERT_TRUE(run.Tap("TipsBtn"));
    // Two hints at 20 coins each take 100 down to 60. After the second one the level has no more
    // to give, and both buttons are switched off although there are coins left.
    EXPECT_EQ(run.gd().Coin, 60);
    EXPECT_FALSE(Interactable("TipsBtn"));
    EXPECT_FALSE(Interactable("AdTipsBtn"));
    run.Tap("TipsBtn");
    EXPECT_EQ(run.gd().Coin, 60);
}

TEST(BattleScreen, TheVideoHintShowsLateAsksForAVideoAndGivesTheHintOnTheMainThread) {
    ScreensRun run;
    StartLevel(run, 4);
    run.NewEvents();
    // 4.9 seconds and then 0.2 more put one check on each side of the 5 second delay.
    run.StepSeconds(4.9);
    EXPECT_FALSE(ScreensRun::Find("AdTipsBtn")) << "hidden for adTipsShowTime";
    run.StepSeconds(0.2);
    ASSERT_TRUE(ScreensRun::Find("AdTipsBtn"));
    const AnalyticsParameters adParams = Params(
        {{"rewarded", true}, {"ver", Version()}, {"place", std::string("tips_ad")}, {"level", 4}});

    // No video: the notice, after the start event.
    run.SetVideoReady(false);
    ASSERT_TRUE(run.Tap("AdTipsBtn"));
    EXPECT_EQ(Notice(), "network");
    std::vector<AnalyticsEvent> events = run.NewEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, "ad_start");
    EXPECT_EQ(events[0].params, adParams);
    // Longer than the 1.5 seconds a notice stays open, so it is gone before the next tap.
    run.StepSeconds(1.7);
    EXPECT_EQ(Notice(), "");

    run.SetVideoReady(true);
    // Clears the calls made so far, so that the last one seen below belongs to this tap.
    run.ads().ClearCalls();
    ASSERT_TRUE(run.Tap("AdTipsBtn"));
    EXPECT_EQ(Notice(), "");
    EXPECT_EQ(run.ads().ops().back(), std::string("ShowRewardedVideo ") + ScreensRun::kVideo);
    run.NewEvents();
    // The reward comes on the SDK's thread: only the flag is raised there.
    std::thread sdk([&run] { run.Reward(); });
    // Joined before anything is checked, and no frame is stepped in between. The checks that
    // follow see the reward reported but not yet acted on: the ad_complete event is there and no
    // cell is hinted.
    sdk.join();
    Game::Battle& battle = run.battle();
    EXPECT_EQ(HintedCells(battle), 0);
    events = run.NewEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, "ad_complete");
    EXPECT_EQ(events[0].params, adParams);
    // One frame on the main thread picks up the flag and shows the hint.
    run.Step();
    EXPECT_EQ(HintedCells(battle), 2);
    EXPECT_FALSE(ScreensRun::Find("AdTipsBtn"));
    // A hint earned with a video leaves the coins alone.
    EXPECT_EQ(run.gd().Coin, 100);
    EXPECT_TRUE(run.log.errors().empty()) << run.log.errors().front();
}

TEST(BattleScreen, ResetSendsThePlacedPiecesHome) {
    ScreensRun run;
    StartLevel(run, 2);
    run.Step();
    Game::Battle& battle = run.battle();
    const auto piece = battle.Shapes().front();
    // Place one piece by hand the way the board does, then reset from the button.
    std::vector<Engine::Handle<Game::Triangle>> cells;
    // Matches the piece's triangles to board cells by row and column, since PlaceShape takes the
    // board's own cells.
    for (const auto& t : piece->GetShapeBoxes()) {
        for (const auto& c : battle.ChessboardBoxes()) {
            if (c->rowAndCol == t->rowAndCol) {
                cells.push_back(c);
            }
        }
    }
    battle.PlaceShape(piece, cells, true);
    ASSERT_TRUE(run.Tap("ResetBtn"));
    EXPECT_FALSE(piece->Placed());
}

TEST(BattleScreen, TheScreenSaysTouchWhenEnabledAndDisabled) {
    ScreensRun run;
    std::vector<bool> said;
    // Kept in a variable because the same delegate is needed again to remove it. It refers to the
    // local list, so it must be removed before the test returns; the checks in between are
    // EXPECTs, which do not leave the test early.
    const TOOLS::MessagingDelegate listen(
        [&said](std::any data) { said.push_back(std::any_cast<bool>(data)); });
    TOOLS::MessageCenter::AddMessageListener(Game::GameDefine::TOUCH_EVENT, listen);
    StartLevel(run, 1);
    EXPECT_EQ(said, std::vector<bool>{true});
    run.Load("MainScene");
    EXPECT_EQ(said, (std::vector<bool>{true, false}));
    TOOLS::MessageCenter::RemoveMessageListener(Game::GameDefine::TOUCH_EVENT, listen);
}

TEST(BattleScreen, PauseLeadsToTheLevelSelectWithTheBoardStopped) {
    ScreensRun run;
    // With today's sign-in done, the level select has no reason to open the sign-in popup when the
    // test gets there.
    run.SignedInToday();
    StartLevel(run, 1);
    run.Step();
    // Opens and closes the pause popup once before leaving through it, which shows that the pause
    // button works again after a close.
    ASSERT_TRUE(run.Tap("PauseBtn"));
    run.StepSeconds(0.3);
    EXPECT_TRUE(TOOLS::UIManager::GetInstance()->HasPopForm("PauseForm"));
    ASSERT_TRUE(run.Tap("CloseBtn"));
    run.StepSeconds(0.3);
    EXPECT_FALSE(TOOLS::UIManager::GetInstance()->HasPopForm("PauseForm"));
    ASSERT_TRUE(run.Tap("PauseBtn"));
    run.StepSeconds(0.3);
    ASSERT_TRUE(run.Tap("MenuBtn"));
    EXPECT_EQ(run.scene(), "MainScene");
    EXPECT_TRUE(run.log.errors().empty()) << run.log.errors().front();
}

TEST(BattleScreen, TheNoticeClosesItselfAfterItsTime) {
    ScreensRun run;
    // Without coins the hint cannot be paid for, which is a simple way to bring up the notice.
    run.gd().Coin = 0;
    StartLevel(run, 1);
    run.Step();
    ASSERT_TRUE(run.Tap("TipsBtn"));
    EXPECT_EQ(Notice(), "coins");
    // Popped in the tap's first frame; hideTime is 1.5 s.
    run.StepSeconds(1.35);
    EXPECT_EQ(Notice(), "coins");
    // 1.35 and 0.2 make 1.55 seconds, past the 1.5 even without the frames of the tap.
    run.StepSeconds(0.2);
    EXPECT_EQ(Notice(), "");
}

}  // namespace
