/*
 * Follows the daily puzzle from the button on the level select through the calendar and the battle
 * to the win popup and back. The helpers look up the live screens again at each call, because a
 * scene change replaces the objects. Expected dates, streaks and events all rest on the run's
 * fixed clock, and past wins are put into the daily record before the level select is entered.
 */
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "ScreensRun.h"
#include "board/Battle.h"
#include "board/LevelSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Localization.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "framework/forms/UIManager.h"
#include "progress/DailyRecord.h"
#include "progress/GameManager.h"
#include "progress/TimeTools.h"
#include "screens/DailyButton.h"
#include "screens/DailyDayItem.h"
#include "screens/DailyForm.h"
#include "screens/WinForm.h"

namespace {

using Game::DailyProgress;
using Testing::ScreensRun;
using State = Game::DailyProgress::DayState;

// The run's clock stands at Tuesday 2026-12-22.
int Dec(int dayOfMonth) {
    // The day is padded to two digits, so 9 becomes "2026-12-09". DayOf's result is dereferenced
    // unchecked, so only days 1 to 31 may be passed.
    return *Game::DailyRecord::DayOf(fmt::format("2026-12-{:02}", dayOfMonth));
}

Engine::Handle<Game::DailyButton> Button() {
    return ScreensRun::Find("DailyBtn")->GetComponent<Game::DailyButton>();
}

Engine::Handle<Game::DailyForm> Calendar() {
    const auto form = ScreensRun::Find("DailyForm");
    // Gives an empty handle while no calendar is open, which lets OpenCalendar assert on it.
    // Button and Win expect their objects to be there.
    return form ? form->GetComponent<Game::DailyForm>() : Engine::Handle<Game::DailyForm>();
}

Engine::Handle<Game::WinForm> Win() {
    return ScreensRun::Find("WinForm")->GetComponent<Game::WinForm>();
}

Engine::Handle<Engine::GameObject> DailyMenuButton() {
    // Searched below the daily panel and not by name in the whole scene, since an ordinary win is
    // also left through a "MenuBtn".
    const Engine::Handle<Engine::Transform> button = Win()->dailyPanel->transform().Find("MenuBtn");
    return button ? Engine::MakeHandle(&button->gameObject())
                  : Engine::Handle<Engine::GameObject>();
}

void EnterLevelSelect(ScreensRun& run) {
    run.SignedInToday();
    run.Load("MainScene");
    run.Step();
}

void OpenCalendar(ScreensRun& run) {
    ASSERT_TRUE(run.Tap("DailyBtn"));
    run.Step(30);
    ASSERT_TRUE(Calendar());
}

TEST(DailyForm, TheButtonShowsTodayInEnglishAndInChinese) {
    ScreensRun run;
    // Guards the fixed clock first: if it stood on another day, the texts expected below would be
    // wrong for that reason alone.
    ASSERT_EQ(Game::TimeTools::GetDateDays(), Dec(22));
    EnterLevelSelect(run);
    EXPECT_EQ(Button()->dateText->text(), "Dec 22");
    EXPECT_FALSE(Button()->doneMark->activeSelf());
    Engine::Localization::SetCurrentLanguage("Chinese");
    // The button is already on screen when the language changes, so its date is written anew
    // before it is read.
    Button()->Refresh();
    EXPECT_EQ(Button()->dateText->text(), "12月22日");
    EXPECT_TRUE(run.log.errors().empty()) << run.log.errors().front();
}

TEST(DailyForm, TheCalendarMarksTheDaysOfTheMonthWonMissedTodayAndToCome) {
    ScreensRun run;
    // A record since December 10 with December 20 and 21 won: a streak of two.
    run.game().Daily().Load(Dec(10));
    run.game().Daily().RecordWin(Dec(20), Dec(20));
    run.game().Daily().RecordWin(Dec(21), Dec(21));
    EnterLevelSelect(run);
    OpenCalendar(run);
    const auto& items = Calendar()->DayItems();
    // Six weeks of seven places. Weeks begin on Monday and this month on a Tuesday, so place 0 is
    // empty and day d happens to sit at index d, which the loop below uses.
    ASSERT_EQ(items.size(), 42u);
    // December 2026 begins on a Tuesday: the week's first place is empty.
    EXPECT_EQ(items[0]->DayOfMonth(), 0);
    EXPECT_EQ(items[1]->DayOfMonth(), 1);
    EXPECT_EQ(items[31]->DayOfMonth(), 31);
    EXPECT_EQ(items[32]->DayOfMonth(), 0);
    // The days are chosen at the edges: 9 and 10 around the start of the record, 19 to 21 around
    // the wins, 21 to 23 around today.
    const struct {
        int day;
        State state;
    } days[] = {{1, State::Before},  {9, State::Before},  {10, State::Missed},
                {19, State::Missed}, {20, State::Won},    {21, State::Won},
                {22, State::Today},  {23, State::Coming}, {31, State::Coming}};
    for (const auto& d : days) {
        SCOPED_TRACE(d.day);
        EXPECT_EQ(items[static_cast<std::size_t>(d.day)]->State(), d.state);
        EXPECT_EQ(items[static_cast<std::size_t>(d.day)]->wonMark->activeSelf(),
                  d.state == State::Won);
    }
    EXPECT_EQ(Calendar()->monthText->text(), "December 2026");
    // Today is not won yet, and the streak of the 20th and 21st still counts.
    EXPECT_EQ(Calendar()->streakText->arguments(), std::vector<std::string>{"2"});
    EXPECT_EQ(Calendar()->rewardText->key(), "daily.reward");
    EXPECT_EQ(Calendar()->rewardText->arguments(), std::vector<std::string>{"10"});
    EXPECT_EQ(Calendar()->playLabel->key(), "daily.play");
    EXPECT_EQ(Calendar()->weekdayTexts.front()->text(), "Mon");
    EXPECT_TRUE(run.log.errors().empty()) << run.log.errors().front();
}

TEST(DailyForm, TodaysPuzzlePaysOnceAndCountsInTheStreak) {
    ScreensRun run;
    run.game().Daily().Load(Dec(20));
    run.game().Daily().RecordWin(Dec(21), Dec(21));
    EnterLevelSelect(run);
    OpenCalendar(run);
    // Empties the list of events, so that exactly one, the start of the puzzle, is expected after
    // the tap.
    run.NewEvents();
    ASSERT_TRUE(run.Tap("PlayBtn"));
    run.Step();
    ASSERT_EQ(run.scene(), "BattleScene");
    EXPECT_EQ(run.game().CurrentDaily, Dec(22));
    const auto started = run.NewEvents();
    ASSERT_EQ(started.size(), 1u);
    // The whole line is compared, so the names, the values and the order of the parameters are all
    // fixed here.
    EXPECT_EQ(started[0].ToJsonLine(),
              R"({"event":"custom","name":"daily_start","params":{"ver":")" +
                  Engine::Application::version() + R"(","date":"2026-12-22"}})");
    // The board is the day's puzzle, a picture cut into pieces.
    const std::optional<Game::Level> puzzle = Game::LevelSource::Current().Daily(Dec(22));
    ASSERT_TRUE(puzzle);
    EXPECT_EQ(puzzle->name, "daily_2026-12-22");
    EXPECT_EQ(run.battle().ChessboardBoxes().size(), puzzle->boardCells.size());
    EXPECT_EQ(ScreensRun::Find("LevelText")->GetComponent<Engine::Text>()->text(), "Dec 22");

    run.WinLevel();
    EXPECT_TRUE(Win()->dailyPanel->activeSelf());
    EXPECT_FALSE(Win()->winPanel->activeSelf());
    EXPECT_TRUE(Win()->coins->activeSelf());
    // The day's coins count up once the popup has come in.
    run.StepSeconds(2.5);
    EXPECT_EQ(Win()->coinLabel->arguments(), std::vector<std::string>{"10"});
    // 100 coins at the start plus the day's 10. The level reached stays at 1, because a daily win
    // does not count as a level.
    EXPECT_EQ(run.gd().Coin, 110);
    EXPECT_EQ(run.gd().Level, 1);
    // The win of the 21st, recorded at the top, and today's make two.
    EXPECT_EQ(Win()->streakText->arguments(), std::vector<std::string>{"2"});
    const auto won = run.NewEvents();
    ASSERT_EQ(won.size(), 1u);
    EXPECT_EQ(won[0].ToJsonLine(), R"({"event":"custom","name":"daily_win","params":{"ver":")" +
                                       Engine::Application::version() +
                                       R"(","date":"2026-12-22","streak":2}})");

    // Back on the level select the day is marked won; played again it pays nothing.
    ASSERT_TRUE(run.Tap(DailyMenuButton()));
    run.Step();
    ASSERT_EQ(run.scene(), "MainScene");
    // Coming back to the level select has cleared the daily choice, so the calendar must set it
    // again for the second round.
    EXPECT_FALSE(run.game().CurrentDaily);
    EXPECT_TRUE(Button()->doneMark->activeSelf());
    OpenCalendar(run);
    EXPECT_EQ(Calendar()->playLabel->key(), "daily.again");
    EXPECT_EQ(Calendar()->rewardText->key(), "daily.solved");
    ASSERT_TRUE(run.Tap("PlayBtn"));
    run.Step();
    // Drops the events of the second start, leaving only those of the second win for the loop
    // below.
    run.NewEvents();
    run.WinLevel();
    EXPECT_TRUE(Win()->dailyPanel->activeSelf());
    EXPECT_FALSE(Win()->coins->activeSelf());
    EXPECT_EQ(run.gd().Coin, 110);
    // Other events may occur on a replay; only a second "daily_win" is ruled out.
    for (const auto& e : run.NewEvents()) {
        EXPECT_NE(e.name, "daily_win");
    }
    EXPECT_TRUE(run.log.errors().empty()) << run.log.errors().front();
}

}  // namespace
