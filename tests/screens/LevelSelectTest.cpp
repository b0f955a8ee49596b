/*
 * Drives the level select through taps, swipes and the clock, and checks paging, level buttons,
 * banner requests and the coin video. MainForm keeps a page number of its own and the pager
 * another, so many tests compare both after a scroll has had time to finish. Enter sets the record
 * before loading the scene and marks the day as signed in, because otherwise the sign-in popup
 * opens and blocks swipes. Lookups go through the live scene, as page objects are reused while
 * paging.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "ScreensRun.h"
#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LocalClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/forms/UIManager.h"
#include "progress/GameManager.h"
#include "progress/TimeTools.h"
#include "screens/LevelBtnItem.h"
#include "screens/MainForm.h"
#include "screens/Page.h"
#include "screens/TipsForm.h"
#include "widgets/PageDots.h"
#include "widgets/SimpleFingerGestures.h"

namespace {

using Engine::Handle;
using Game::LevelBtnItem;
using Game::LevelState;
using Testing::ScreensRun;

Handle<Game::MainForm> Main() {
    return ScreensRun::Find("MainForm")->GetComponent<Game::MainForm>();
}

Handle<TOOLS::SimpleFingerGestures> Pager() {
    return Main()->sfg;
}

// The buttons of the page in the pager's centre.
std::vector<Handle<LevelBtnItem>> CentrePage() {
    // The middle of the pool: of three page objects, index 1.
    const auto& pages = Pager()->Pages();
    return pages[pages.size() / 2]->GetComponent<Game::Page>()->Items();
}

// Searches every page object in the pool but accepts only active ones, since a page switched off
// can still carry level numbers. The handle is empty when no active page has the level.
Handle<LevelBtnItem> Button(int level) {
    for (const auto& pageObject : Pager()->Pages()) {
        for (const auto& item : pageObject->GetComponent<Game::Page>()->Items()) {
            if (item->LevelId() == level && pageObject->gameObject().activeSelf()) {
                return item;
            }
        }
    }
    return {};
}

std::string Picture(const Handle<LevelBtnItem>& item) {
    return item->GetComponent<Engine::Image>()->sprite()->name();
}

bool Shown(const char* name) {
    return static_cast<bool>(ScreensRun::Find(name));
}

void Enter(ScreensRun& run, int reached) {
    run.gd().Level = reached;
    run.SignedInToday();
    run.Load("MainScene");
    run.Step();
}

TEST(LevelSelect, PagesAndButtonsFollowTheFurthestLevelReached) {
    // With 30 levels a page and pages counted from 0, page is (reached - 1) / 30 and maxPage is
    // (max(maxLevel, reached) - 1) / 30, rounded down. For 200 levels and 230 reached both are 229
    // / 30 = 7; for 95 levels and 1 reached they are 0 and 94 / 30 = 3.
    struct Case {
        int maxLevel;
        int reached;
        int page;
        int maxPage;
    };
    // Past the shipped levels the pages go on as far as the level reached.
    for (const Case& c :
         {Case{200, 1, 0, 6}, Case{200, 30, 0, 6}, Case{200, 31, 1, 6}, Case{200, 201, 6, 6},
          Case{200, 230, 7, 7}, Case{200, 241, 8, 8}, Case{95, 1, 0, 3}, Case{95, 96, 3, 3}}) {
        SCOPED_TRACE(std::to_string(c.maxLevel) + "/" + std::to_string(c.reached));
        ScreensRun run(c.maxLevel);
        Enter(run, c.reached);
        EXPECT_EQ(Main()->NowPageId(), c.page);
        EXPECT_EQ(Main()->MaxPageId(), c.maxPage);
        EXPECT_EQ(Pager()->GetCurrentIndex(), c.page);
        EXPECT_EQ(Shown("LastBtn"), c.page > 0);
        EXPECT_EQ(Shown("NextBtn"), c.page < c.maxPage);
        const auto buttons = CentrePage();
        ASSERT_EQ(buttons.size(), 30u);
        for (int i = 0; i < 30; ++i) {
            const Handle<LevelBtnItem>& b = buttons[static_cast<std::size_t>(i)];
            // Levels count from 1: page 6 runs from 181 to 210.
            const int level = c.page * 30 + i + 1;
            SCOPED_TRACE(level);
            ASSERT_EQ(b->LevelId(), level);
            const LevelState state = level < c.reached    ? LevelState::unlocked
                                     : level == c.reached ? LevelState::nowLv
                                                          : LevelState::locking;
            EXPECT_EQ(b->State(), state);
            const bool hard = level % 10 == 0;
            // The row is chosen by "hard" (every tenth level) and the column by the number of the
            // state, so the columns must keep the order of LevelState's values.
            const char* pictures[2][3] = {
                {"btn_level", "btn_level_now", "btn_level_locked"},
                {"btn_level_hard", "btn_level_hard_now", "btn_level_hard_locked"}};
            EXPECT_EQ(Picture(b), pictures[hard][static_cast<int>(state)]);
            // The level reached counts even past the shipped ones. With 95 shipped and 96 reached,
            // page 3 holds 91 to 120, of which 97 to 120 are beyond.
            const bool beyond = level > std::max(c.maxLevel, c.reached);
            const auto button = b->GetComponent<Engine::Button>();
            // A locked level takes the tap (to shake); only places beyond the last are inert.
            EXPECT_EQ(button->enabled(), !beyond);
            EXPECT_EQ(b->lockMark->activeSelf(), !beyond && state == LevelState::locking);
            EXPECT_EQ(b->nowMark->activeSelf(), !beyond && state == LevelState::nowLv);
            EXPECT_EQ(b->GetComponent<Engine::Image>()->color().a, beyond ? 0.0f : 1.0f);
            EXPECT_EQ(b->text->gameObject().activeSelf(), !beyond);
            EXPECT_EQ(b->text->text(), std::to_string(level));
        }
        // A dot a page, the page shown marked; the levels won of all.
        const auto dots = Main()->pageDots;
        EXPECT_EQ(dots->ShownCount(), c.maxPage + 1);
        EXPECT_EQ(dots->MarkedPage(), c.page);
        // Levels won are one fewer than the level reached, but no more than are shipped: 230
        // reached of 200 shows 200 of 200.
        const std::vector<std::string> count = {std::to_string(std::min(c.reached - 1, c.maxLevel)),
                                                std::to_string(c.maxLevel)};
        EXPECT_EQ(Main()->progressText->arguments(), count);
        EXPECT_TRUE(run.log.errors().empty()) << run.log.errors().front();
    }
}

TEST(LevelSelect, APlayableButtonPlaysItsLevelAndALockedOneShakesInPlace) {
    ScreensRun run;
    Enter(run, 12);
    const Handle<LevelBtnItem> locked = Button(13);
    const float rest = locked->transform().localPosition().x;
    // Drops the sounds of entering the screen, so the check for silence below covers the locked
    // button alone.
    run.NewSounds();
    ASSERT_TRUE(run.Tap(Engine::MakeHandle(&locked->gameObject())));
    EXPECT_TRUE(locked->Shaking());
    // Partway into the swing, where the button must be off its resting place.
    run.StepSeconds(locked->shakeTime * 0.3);
    EXPECT_NE(locked->transform().localPosition().x, rest) << "it swings";
    // Tapped again while it shakes: the shake goes on from where it began.
    ASSERT_TRUE(run.Tap(Engine::MakeHandle(&locked->gameObject())));
    run.StepSeconds(locked->shakeTime + 0.1);
    EXPECT_FALSE(locked->Shaking());
    // Compared exactly: a second shake that took the swung position as its start would leave the
    // button displaced.
    EXPECT_EQ(locked->transform().localPosition().x, rest);
    EXPECT_EQ(run.scene(), "MainScene");
    // 1 is the choice a new run starts with, so the locked 13 was not taken over.
    EXPECT_EQ(run.game().CurrentLevel, 1);
    EXPECT_TRUE(run.NewSounds().empty());
    ASSERT_TRUE(run.Tap(Engine::MakeHandle(&Button(7)->gameObject())));
    EXPECT_EQ(run.game().CurrentLevel, 7);
    EXPECT_EQ(run.NewSounds(), std::vector<std::string>{"Popping"});
    EXPECT_EQ(run.scene(), "BattleScene");
}

TEST(LevelSelect, ThePageButtonsMoveOnePageAndFollowThePagerWhenPressedTwice) {
    ScreensRun run;
    Enter(run, 1);
    ASSERT_TRUE(run.Tap("NextBtn"));
    EXPECT_EQ(Main()->NowPageId(), 1);
    EXPECT_TRUE(Shown("LastBtn"));
    // Pressed again while the pager scrolls: the pager refuses, the screen counts on and is
    // put right when the scroll completes.
    ASSERT_TRUE(run.Tap("NextBtn"));
    EXPECT_EQ(Main()->NowPageId(), 2);
    // Gives the scroll time to complete, which is when the screen's count of 2 falls back to the
    // pager's 1.
    run.StepSeconds(0.4);
    EXPECT_EQ(Pager()->GetCurrentIndex(), 1);
    EXPECT_EQ(Main()->NowPageId(), 1);
    EXPECT_EQ(CentrePage().front()->LevelId(), 31);
    ASSERT_TRUE(run.Tap("LastBtn"));
    run.StepSeconds(0.4);
    EXPECT_EQ(Main()->NowPageId(), 0);
    EXPECT_FALSE(Shown("LastBtn"));
}

TEST(LevelSelect, EveryEntryAsksForTheBannerAtTheBottomWhileThePlayerHasAdverts) {
    for (const bool hasAds : {true, false}) {
        SCOPED_TRACE(hasAds ? "adverts" : "adverts bought off");
        ScreensRun run;
        run.gd().HasAds = hasAds;
        // Requests made while the run was set up must not be counted.
        run.ads().ClearCalls();
        const auto banners = [&run] {
            int n = 0;
            // The calls are not cleared between the two entries, so the count is a running total
            // and the second entry makes it 2.
            for (const Services::ScriptedAdSdk::Call& call : run.ads().calls()) {
                if (call.op == "ShowBanner") {
                    EXPECT_EQ(call.position, Services::AdBannerPosition::Bottom);
                    ++n;
                }
            }
            return n;
        };
        Enter(run, 1);
        EXPECT_EQ(banners(), hasAds ? 1 : 0);
        run.Load("BattleScene");
        run.Load("MainScene");
        run.Step();
        EXPECT_EQ(banners(), hasAds ? 2 : 0);
    }
}

TEST(LevelSelect, SwipesDoNothingWhileAPopupIsOpen) {
    ScreensRun run;
    run.Load("MainScene");
    run.Step();
    // Enter is not used here: without the day's sign-in marked, the popup opens by itself, and
    // this makes sure that it did.
    ASSERT_TRUE(TOOLS::UIManager::GetInstance()->HasPopForm("DailySignInForm"));
    run.Swipe({600, 500}, {150, 500});
    run.StepSeconds(0.4);
    EXPECT_EQ(Pager()->GetCurrentIndex(), 0);
    ASSERT_TRUE(run.Tap("CloseBtn"));
    // Lets the closed popup go before the same swipe is tried again.
    run.StepSeconds(0.3);
    run.Swipe({600, 500}, {150, 500});
    run.StepSeconds(0.4);
    EXPECT_EQ(Pager()->GetCurrentIndex(), 1);
    EXPECT_EQ(Main()->NowPageId(), 1);
    EXPECT_TRUE(Shown("LastBtn"));
}

// A swipe turns the page (or springs back) also when it starts on a playable level button,
// which moves along with the page and so is under the finger again when it is lifted: no level
// opens. Down on the button, 30 moves along x, up.
TEST(LevelSelect, ASwipeThatStartsOnAPlayableButtonTurnsThePageAndOpensNoLevel) {
    // "dx" is the finger's way in pixels: negative, to the left, asks for the next page. "page" is
    // where the pager must rest, counted from 0, so for 45 reached the start is page 1 and -500
    // leads to 2.
    struct Case {
        const char* what;
        int reached;
        int level;
        float dx;
        int page;
    };
    const std::vector<Case> cases = {
        {"first page, to the next", 12, 7, -500, 1},
        {"first page, towards a previous page there is not", 12, 7, 500, 0},
        {"a middle page, to the next", 45, 35, -500, 2},
        {"a middle page, to the previous", 45, 40, 500, 0},
        {"the last page, to the previous", 201, 185, 500, 5},
        {"the last page, towards a next page there is not", 201, 185, -500, 6},
        {"a short swipe springs back", 45, 40, -60, 1},
        {"a shorter one, just past the drag threshold", 45, 40, 24, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreensRun run;
        Enter(run, c.reached);
        const Handle<LevelBtnItem> button = Button(c.level);
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->GetComponent<Engine::Button>()->enabled()) << "a playable level";
        const Engine::Vector2 at =
            Engine::EventSystem::ScreenCentreOf(button->gameObject()).value();
        run.Swipe(at, {at.x + c.dx, at.y}, 30);
        run.StepSeconds(0.4);
        EXPECT_EQ(run.scene(), "MainScene");
        // Still the initial choice, so lifting the finger over the button did not count as a tap.
        EXPECT_EQ(run.game().CurrentLevel, 1);
        EXPECT_EQ(Pager()->GetCurrentIndex(), c.page);
        EXPECT_EQ(Main()->NowPageId(), c.page);
    }
    // A tap on the same button still plays its level.
    ScreensRun run;
    Enter(run, 45);
    ASSERT_TRUE(run.Tap(Engine::MakeHandle(&Button(40)->gameObject())));
    EXPECT_EQ(run.game().CurrentLevel, 40);
    EXPECT_EQ(run.scene(), "BattleScene");
}

TEST(LevelSelect, PagesBeyondTheLastOnlyHoldInvisiblePlaces) {
    // Two pages of levels and a pool of three page objects: the pager offers a third page.
    ScreensRun run(40);
    Enter(run, 1);
    ASSERT_TRUE(run.Tap("NextBtn"));
    run.StepSeconds(0.4);
    // Levels 31 to 40 are on this last real page, so the button is hidden, yet the swipe below can
    // go one page further.
    EXPECT_FALSE(Shown("NextBtn"));
    run.Swipe({600, 500}, {150, 500});
    run.StepSeconds(0.4);
    EXPECT_EQ(Pager()->GetCurrentIndex(), 2);
    EXPECT_EQ(Main()->NowPageId(), 2);
    EXPECT_FALSE(Shown("NextBtn"));
    for (const auto& b : CentrePage()) {
        EXPECT_GT(b->LevelId(), 40);
        EXPECT_EQ(b->GetComponent<Engine::Image>()->color().a, 0.0f);
        EXPECT_FALSE(b->GetComponent<Engine::Button>()->enabled());
    }
}

// Tells which notice is open: "network", "other" for a TipsForm without the network part, or an
// empty text when there is none. The first TipsForm among the open forms decides.
std::string Notice() {
    for (const auto& form : TOOLS::UIManager::GetInstance()->forms()) {
        if (const auto tips = form.As<Game::TipsForm>()) {
            return tips->networktips->activeSelf() ? "network" : "other";
        }
    }
    return "";
}

TEST(LevelSelect, TheCoinVideoPaysOnTheMainThreadAndComesBackAfterItsCooldown) {
    ScreensRun run;
    Enter(run, 31);
    ASSERT_TRUE(Shown("VideoBtn")) << "a new record's video time is 0";
    run.NewEvents();
    // The start and the completion of a video must carry the same parameters, so one set serves
    // both checks.
    Services::AnalyticsParameters params;
    params.Set("rewarded", true);
    params.Set("ver", Engine::Application::version());
    params.Set("place", std::string("main_coin_ad"));
    params.Set("level", 31);

    run.SetVideoReady(false);
    ASSERT_TRUE(run.Tap("VideoBtn"));
    EXPECT_EQ(Notice(), "network");
    auto events = run.NewEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, "ad_start");
    EXPECT_EQ(events[0].params, params);
    run.StepSeconds(1.8);

    run.SetVideoReady(true);
    ASSERT_TRUE(run.Tap("VideoBtn"));
    run.NewEvents();
    // The reward comes from a second thread, as a real SDK may call back. Joining at once keeps
    // the order fixed: the event is already there, but the coins wait for the next frame of the
    // main thread.
    std::thread sdk([&run] { run.Reward(); });
    sdk.join();
    events = run.NewEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, "ad_complete");
    EXPECT_EQ(events[0].params, params);
    EXPECT_EQ(run.gd().Coin, 100) << "nothing reaches the record on the SDK's thread";
    run.Step();
    EXPECT_EQ(run.gd().Coin, 150);
    const int paidAt = Game::TimeTools::GetDateSeconds();
    EXPECT_EQ(run.gd().VideoTime, paidAt);
    // The time of payment must be in the save as well, not just in memory, for the cooldown to
    // outlast the session.
    EXPECT_NE(run.SaveText().find("\"VideoTime\":" + std::to_string(paidAt)), std::string::npos);
    EXPECT_FALSE(Shown("VideoBtn"));

    // Left and entered again before the cooldown: still hidden; the time is in the record.
    run.Load("BattleScene");
    // The cooldown is 5 * 60 = 300 seconds and the clock is set to 298.5 after the payment, so the
    // button must still be hidden. The steps below add 2.5 seconds and take it past the end.
    Engine::LocalClock::Set(paidAt + 5 * 60 - 1.5);
    run.Load("MainScene");
    run.Step();
    EXPECT_FALSE(Shown("VideoBtn"));
    // Within a second after the cooldown has passed it comes back, with its in-animation.
    run.StepSeconds(1.5);
    run.StepSeconds(1.0);
    ASSERT_TRUE(Shown("VideoBtn"));
    // One more frame, so that the animator has entered its state before it is asked for it.
    run.Step();
    const auto video = ScreensRun::Find("VideoBtn");
    EXPECT_TRUE(
        video->GetComponent<Engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("PopIn"));
    EXPECT_TRUE(run.log.errors().empty()) << run.log.errors().front();
}

TEST(LevelSelect, AVideoThatPaysAfterTheScreenIsGoneChangesNothing) {
    ScreensRun run;
    Enter(run, 3);
    run.SetVideoReady(true);
    ASSERT_TRUE(run.Tap("VideoBtn"));
    run.Load("BattleScene");
    std::thread sdk([&run] { run.Reward(); });
    sdk.join();
    // Gives a payment still waiting for the main thread several frames in which to arrive.
    run.Step(3);
    EXPECT_EQ(run.gd().Coin, 100);
    // With the time left at 0 no cooldown has begun, so the unpaid video does not cost the player
    // the next one.
    EXPECT_EQ(run.gd().VideoTime, 0);
    EXPECT_TRUE(run.log.errors().empty()) << run.log.errors().front();
}

}  // namespace
