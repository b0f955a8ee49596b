#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ProgressRun.h"
#include "engine/scene/LocalClock.h"
#include "progress/DailyRecord.h"
#include "progress/GameManager.h"
#include "progress/TimeTools.h"
#include "support/FaultyFileSystem.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using Engine::LocalClock;
using Game::DailyProgress;
using Game::GameManager;
using ::testing::HasSubstr;
using Testing::ReadFile;

namespace {

// Thursday 2026-12-17, ten in the morning, and the days after it.
double Clock(int dayOfDecember) {
    return LocalClock::FromCivil(2026, 12, dayOfDecember, 10);
}
int Day(int dayOfDecember) {
    return static_cast<int>(Clock(dayOfDecember) / 86400) + 1;
}

std::string Logged(const Testing::LogCapture& log) {
    std::string text;
    for (const Engine::LogEntry& e : log.entries()) {
        text += e.text + "\n";
    }
    return text;
}

// One start of the game on a day of December 2026 that wins that day's puzzle when asked, its
// daily record read and written through the file system given (the machine's own when none).
struct Start {
    Start(const std::string& data, int dayOfDecember,
          std::shared_ptr<Engine::FileSystem> fs = nullptr)
        : run(data, Clock(dayOfDecember)), today(Day(dayOfDecember)) {
        run.manager().Daily().file().SetFileSystem(fs);
        run.Load();
    }
    GameManager& game() { return run.manager(); }
    Game::WinResult WinDaily(int day) {
        game().CurrentDaily = day;
        return game().RecordWin();
    }

    Testing::ProgressRun run;
    int today;
};

TEST(DailyProgress, AStreakOverThreeDaysPaysEachDayOnceAndMoreOnSunday) {
    Testing::TempDir dir;
    const struct {
        int dayOfDecember;
        int coins;
        int streak;
    } days[] = {{18, 10, 1}, {19, 10, 2}, {20, 20, 3}};  // Friday, Saturday, Sunday
    int balance = 100;
    for (const auto& d : days) {
        SCOPED_TRACE(d.dayOfDecember);
        Start start(dir.path().string(), d.dayOfDecember);
        EXPECT_TRUE(DailyProgress::CanPlay(start.today, start.today));
        const Game::WinResult win = start.WinDaily(start.today);
        EXPECT_TRUE(win.daily);
        EXPECT_FALSE(win.levelUp);
        EXPECT_EQ(win.coins, d.coins);
        EXPECT_EQ(win.streak, d.streak);
        balance += d.coins;
        EXPECT_EQ(start.game().GD().Coin, balance);
        // Won again the same day: nothing more.
        const Game::WinResult again = start.WinDaily(start.today);
        EXPECT_EQ(again.coins, 0);
        EXPECT_EQ(again.streak, d.streak);
        EXPECT_EQ(start.game().GD().Coin, balance);
    }
    // Both files hold it: the coins in the save, the days and the streak beside it.
    EXPECT_THAT(ReadFile(dir.path().string() + "/gd.json"), HasSubstr("\"Coin\":140"));
    EXPECT_EQ(ReadFile(dir.path().string() + "/daily.json"),
              R"({"streak":3,"last":"2026-12-20","since":"2026-12-18","won":["2026-12-18",)"
              R"("2026-12-19","2026-12-20"]})");
    Start monday(dir.path().string(), 21);
    EXPECT_EQ(monday.game().Daily().StreakOn(monday.today), 3);
    EXPECT_EQ(monday.game().Daily().StateOf(Day(20), monday.today), DailyProgress::DayState::Won);
    EXPECT_EQ(monday.game().Daily().StateOf(monday.today, monday.today),
              DailyProgress::DayState::Today);
}

TEST(DailyProgress, AMissedDayEndsTheStreak) {
    Testing::TempDir dir;
    for (const int dayOfDecember : {17, 18}) {
        Start start(dir.path().string(), dayOfDecember);
        EXPECT_EQ(start.WinDaily(start.today).streak, dayOfDecember - 16);
    }
    // Saturday passes without a start; on Sunday the streak is over, and the file says so.
    Start sunday(dir.path().string(), 20);
    EXPECT_EQ(sunday.game().Daily().StreakOn(sunday.today), 0);
    EXPECT_EQ(sunday.game().Daily().StateOf(Day(19), sunday.today),
              DailyProgress::DayState::Missed);
    EXPECT_THAT(ReadFile(dir.path().string() + "/daily.json"), HasSubstr("\"streak\":0"));
    const Game::WinResult win = sunday.WinDaily(sunday.today);
    EXPECT_EQ(win.streak, 1);
    EXPECT_EQ(win.coins, 20);
}

TEST(DailyProgress, AClockSetBackGetsNoSecondReward) {
    Testing::TempDir dir;
    {
        Start friday(dir.path().string(), 18);
        friday.WinDaily(friday.today);
    }
    {
        // Back to Thursday, a day never won.
        Start thursday(dir.path().string(), 17);
        const Game::WinResult back = thursday.WinDaily(thursday.today);
        EXPECT_EQ(back.coins, 0);
        EXPECT_EQ(thursday.game().GD().Coin, 110);
        EXPECT_EQ(thursday.game().Daily().StateOf(thursday.today, thursday.today),
                  DailyProgress::DayState::Today);
    }
    // And to Friday again.
    Start fridayAgain(dir.path().string(), 18);
    EXPECT_EQ(fridayAgain.WinDaily(fridayAgain.today).coins, 0);
    EXPECT_EQ(fridayAgain.game().GD().Coin, 110);
}

TEST(DailyProgress, ADayCannotBePlayedOrWonBeforeItComes) {
    Testing::TempDir dir;
    Start friday(dir.path().string(), 18);
    EXPECT_FALSE(DailyProgress::CanPlay(Day(19), friday.today));
    EXPECT_FALSE(DailyProgress::CanPlay(Day(17), friday.today));
    EXPECT_EQ(friday.game().Daily().StateOf(Day(19), friday.today),
              DailyProgress::DayState::Coming);
    EXPECT_FALSE(friday.game().Daily().RecordWin(Day(19), friday.today).counted);
    // Yesterday's puzzle, started before midnight, still counts; older ones do not.
    EXPECT_FALSE(friday.game().Daily().RecordWin(Day(16), friday.today).counted);
    EXPECT_TRUE(friday.game().Daily().RecordWin(Day(17), friday.today).counted);
}

TEST(DailyProgress, ADamagedRecordIsSetAsideAndTheSaveStaysAsItWas) {
    Testing::TempDir dir;
    for (int start = 0; start < 2; ++start) {
        // The second start of the day dates the new record's calendar; the save then stays.
        Start friday(dir.path().string(), 18);
        friday.WinDaily(friday.today);
    }
    const std::string save = ReadFile(dir.path().string() + "/gd.json");
    const std::string damaged = R"({"streak":1,"last":"2026-12-18","won":["2026-)";
    {
        std::ofstream out(dir.path().string() + "/daily.json", std::ios::binary | std::ios::trunc);
        out << damaged;
    }
    Testing::LogCapture log;
    Start friday(dir.path().string(), 18);
    EXPECT_EQ(ReadFile(dir.path().string() + "/gd.json"), save);
    EXPECT_EQ(ReadFile(dir.path().string() + "/daily.json.corrupt"), damaged);
    EXPECT_EQ(ReadFile(dir.path().string() + "/daily.json"),
              R"({"streak":0,"last":null,"since":"2026-12-18","won":[]})");
    EXPECT_EQ(friday.game().GD().Coin, 110);
    EXPECT_THAT(Logged(log), HasSubstr("daily.json"));
}

TEST(DailyProgress, AMendedValueIsLoggedAndTheFileAsItWasKept) {
    Testing::TempDir dir;
    const std::string mistyped = R"({"streak":"many","won":["2026-12-17"],"since":"2026-12-01"})";
    {
        std::ofstream out(dir.path().string() + "/daily.json", std::ios::binary);
        out << mistyped;
    }
    Testing::LogCapture log;
    Start friday(dir.path().string(), 18);
    EXPECT_THAT(Logged(log), HasSubstr("streak holds \"many\""));
    EXPECT_EQ(ReadFile(dir.path().string() + "/daily.json.corrupt"), mistyped);
    EXPECT_EQ(friday.game().Daily().StateOf(Day(17), friday.today), DailyProgress::DayState::Won);
    EXPECT_EQ(friday.game().Daily().StateOf(Day(2), friday.today), DailyProgress::DayState::Missed);
}

}  // namespace

namespace {

using Op = Testing::FaultyFileSystem::Op;

// The daily record goes the way of the save: written through the file layer as the save is,
// and kept as it is when the system fails to read it.
TEST(DailyProgress, TheRecordIsWrittenAsTheSaveIsAndKeptWhenTheSystemFailsToReadIt) {
    Testing::TempDir dir;
    const std::string mine =
        R"({"streak":2,"last":"2026-12-17","since":"2026-12-01","won":["2026-12-16","2026-12-17"]})";
    dir.Write("daily.json", mine);
    Testing::LogCapture log;
    {
        auto fs = Testing::FaultyFileSystem::Make(dir.str());
        fs->Fail(Op::Read, "daily.json", EIO, -1);
        Start friday(dir.str(), 18, fs);
        // This run plays on a record of its own, not kept.
        EXPECT_EQ(friday.game().Daily().StreakOn(friday.today), 0);
        EXPECT_FALSE(friday.game().Daily().file().writable());
        friday.WinDaily(friday.today);
        EXPECT_EQ(ReadFile(dir.str() + "/daily.json"), mine);
        EXPECT_THAT(Logged(log),
                    HasSubstr("The daily record \"" + dir.str() +
                              "/daily.json\" cannot be read (Input/output error); it is kept as "
                              "it is and read again at the next start"));
    }
    // The next start reads it again: the streak goes on.
    auto fs = Testing::FaultyFileSystem::Make(dir.str());
    Start friday(dir.str(), 18, fs);
    fs->ClearCalls();
    EXPECT_EQ(friday.WinDaily(friday.today).streak, 3);
    EXPECT_EQ(fs->Trace({Op::Sync, Op::Rename}),
              (std::vector<std::string>{"sync daily.json.tmp", "rename daily.json.tmp>daily.json",
                                        "sync ."}));
}

}  // namespace
