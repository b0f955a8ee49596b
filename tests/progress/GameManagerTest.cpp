/*
 * Plays starts of the game against a temporary folder and a chosen clock, then compares the
 * record, the bytes of the save file and the log. Settings and files must be in place before Load,
 * which runs the frames that read the file and check the day. Only the folder carries state from
 * one start to the next, so tests over several days build one run after another on it. The day
 * check works on LoginDate, the day last checked, SignInDays, the day the next sign-in is due, and
 * SignInProgress, the sign-ins made in the current calendar.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgressRun.h"
#include "engine/core/Record.h"
#include "engine/scene/LocalClock.h"
#include "framework/audio/AudioManager.h"
#include "progress/GameManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using Engine::LocalClock;
using Game::GameData;
using Game::GameManager;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Testing::ReadFile;

namespace {

const char* const kNewRecord =
    "{\"Coin\":100,\"MusicEnable\":true,\"SoundEnable\":true,\"Level\":1,\"LoginDate\":0,"
    "\"SignInDays\":0,\"SignInProgress\":0,\"HasAds\":true,\"VideoTime\":0}";

// 2026-03-10, ten in the morning.
const double kToday = LocalClock::FromCivil(2026, 3, 10, 10);
// Day numbers start at 1, hence the + 1 after the fraction is cut off. Ten in the morning is far
// enough from midnight that the frames of a load cannot move the clock into another day.
const int kDay = static_cast<int>(kToday / 86400) + 1;

std::string Line(const GameData& data) {
    return Engine::Record::ToJson(data);
}

// The same record laid out over several lines: still read, but never what a save writes, so
// the bytes show whether the load saved.
std::string Spread(const GameData& data) {
    // ordered_json keeps the keys in the order they were written; the plain json type would sort
    // them by name.
    return nlohmann::ordered_json::parse(Line(data)).dump(2);
}

// A played record: coins and level that are no new record's, and the calendar given.
GameData Calendar(int loginDate, int signInDays, int signInProgress, int level = 12) {
    GameData data;
    data.Coin = 345;
    data.Level = level;
    data.MusicEnable = false;
    data.HasAds = false;
    data.VideoTime = 777;
    data.LoginDate = loginDate;
    data.SignInDays = signInDays;
    data.SignInProgress = signInProgress;
    return data;
}

// One start: the file, the clock and the mode go in; the record, the file bytes, the log and the
// sign-in offer come out. The rows fill the fields by position, so a field added in the middle
// would shift the values after it.
struct DayCase {
    std::string name;
    std::optional<std::string> file;  // the save file before the start
    double clock = kToday;
    GameData expected;                // the record after the load
    bool saved = false;               // the file then holds `expected`; otherwise it is as it was
    std::vector<std::string> logged;  // the day check's lines; none for a new record
    bool canSignIn = false;
    bool testMode = false;
};

// The day comes first and the progress second, and the progress is the one after any reset. The
// caller compares the whole list, so an extra Info line fails the case too.
std::vector<std::string> Logged(int loginDate, int progress) {
    return {"Today:" + std::to_string(loginDate), "SignInProgress:" + std::to_string(progress)};
}

std::vector<DayCase> DayCases() {
    const int d = kDay;
    // Calendar(d - 1, d, 7) reads as last checked yesterday, signed in then, next sign-in due
    // today. A due day equal to today keeps the progress, except that a full seven goes back to 0;
    // a due day already past also starts again at 0. After a sign-in the due day is d + 1, so
    // nothing is offered until tomorrow.
    std::vector<DayCase> cases = {
        {"first start", std::nullopt, kToday, GameData{}, true, {}, true},
        {"second start on the first day, after its sign-in", Spread(Calendar(d, d + 1, 1)), kToday,
         Calendar(d, d + 1, 1), false, Logged(d, 1), false},
        // An older version left a first day's sign-in undated: its day cannot be known, and a
        // new calendar starts as after a skipped day.
        {"a first day's sign-in left undated", Spread(Calendar(0, 1, 1)), kToday, Calendar(d, d, 0),
         true, Logged(d, 0), true},
        {"same day as the last start", Spread(Calendar(d, d + 1, 2)), kToday, Calendar(d, d + 1, 2),
         false, Logged(d, 2), false},
        {"next day after the seventh sign-in", Spread(Calendar(d - 1, d, 7)), kToday,
         Calendar(d, d, 0), true, Logged(d, 0), true},
        {"a skipped day", Spread(Calendar(d - 2, d - 1, 4)), kToday, Calendar(d, d, 0), true,
         Logged(d, 0), true},
        {"the day after a day without sign-in", Spread(Calendar(d - 1, d - 1, 2)), kToday,
         Calendar(d, d, 0), true, Logged(d, 0), true},
        // A calendar dated later than today moves to today with its progress: a sign-in due
        // then is due now, one made then is made for today.
        {"clock set back, a sign-in due", Spread(Calendar(d + 5, d + 5, 3)), kToday,
         Calendar(d, d, 3), true, Logged(d, 3), true},
        {"clock set back, signed in", Spread(Calendar(d + 5, d + 6, 3)), kToday,
         Calendar(d, d + 1, 3), true, Logged(d, 3), false},
        // The clock runs on with the frames before the check, so this start is a second early.
        {"clock just before 1999-12-31 00:00 (day 0)", Spread(Calendar(0, 0, 2)),
         LocalClock::FromCivil(1999, 12, 30, 23, 59, 59), Calendar(0, 0, 2), false, Logged(0, 2),
         true},
        {"clock in 1990", Spread(Calendar(0, 3, 2)), LocalClock::FromCivil(1990, 6, 1),
         Calendar(0, 3, 2), false, Logged(0, 2), false},
        {"one second after 1999-12-31 00:00 (day 1)", Spread(Calendar(0, 1, 2)),
         LocalClock::FromCivil(1999, 12, 31, 0, 0, 1), Calendar(1, 1, 2), true, Logged(1, 2), true},
    };
    // A sign-in made yesterday keeps its progress from 1 to 6; the seventh, which ends the
    // calendar, has its own row above.
    for (int progress = 1; progress <= 6; ++progress) {
        cases.push_back({"next day with progress " + std::to_string(progress),
                         Spread(Calendar(d - 1, d, progress)), kToday, Calendar(d, d, progress),
                         true, Logged(d, progress), true});
    }

    // Level 40 is the MaxLevel that the test sets before the load: test mode opens the levels up
    // to it.
    GameData testFirst;
    testFirst.Level = 40;
    cases.push_back(
        {"test mode, first start", std::nullopt, kToday, testFirst, true, {}, true, true});
    // The day check changes nothing on the same day, so there is no save, and the file keeps level
    // 3 while the record in memory has 40.
    cases.push_back({"test mode, same day: unlocked but not saved",
                     Spread(Calendar(d, d + 1, 2, 3)), kToday, Calendar(d, d + 1, 2, 40), false,
                     Logged(d, 2), false, true});
    // Here the new day causes a save, and the unlocked level goes into the file with it.
    cases.push_back({"test mode, next day: unlocked and saved", Spread(Calendar(d - 1, d, 2, 3)),
                     kToday, Calendar(d, d, 2, 40), true, Logged(d, 2), true, true});

    // Keys that the file lacks keep their defaults. LoginDate and SignInDays therefore start at 0,
    // which is long past, and the day check moves both to today.
    GameData partial;
    partial.Coin = 7;
    partial.Level = 4;
    partial.LoginDate = d;
    partial.SignInDays = d;
    // The brackets in Note stand inside a string, after an escaped quote. They are text and must
    // not count as nesting, or a readable file would be refused. The save then drops the unknown
    // keys.
    cases.push_back(
        {"a file missing keys, with a key of no property",
         "{\"Level\":4,\"Gems\":[1,2],\"Note\":\"\\\"" + std::string(20, '[') + "\",\"Coin\":7}",
         kToday, partial, true, Logged(d, 0), true});
    return cases;
}

}  // namespace

TEST(GameManager, DayCheckOnStart) {
    for (const DayCase& c : DayCases()) {
        SCOPED_TRACE(c.name);
        Testing::TempDir dir;
        if (c.file) {
            dir.Write("gd.json", *c.file);
        }
        // Capturing starts before the run is built, so that messages from its construction are
        // caught as well.
        Testing::LogCapture log;
        Testing::ProgressRun run(dir.str(), c.clock);
        GameManager& gm = run.manager();
        // Both settings must be in place before Load, because the load itself applies the
        // unlocking.
        gm.MaxLevel = 40;
        gm.IsTestMode = c.testMode;
        run.Load();
        ASSERT_TRUE(gm.IsLoaded());

        EXPECT_EQ(Line(gm.GD()), Line(c.expected));
        // The file is dereferenced only for rows that expect no save, and those rows all supply
        // one. Since the input is spread over several lines, even a save of unchanged values would
        // alter the bytes and fail here.
        EXPECT_EQ(ReadFile(dir.str() + "/gd.json"), c.saved ? Line(c.expected) : *c.file);
        EXPECT_EQ(log.Lines(Engine::LogLevel::Info), c.logged);
        EXPECT_THAT(log.errors(), IsEmpty());
        EXPECT_EQ(gm.CheckTodayCanSignIn(), c.canSignIn);
    }
}

TEST(GameManager, NewRecordFileIsExactlyOneLine) {
    Testing::TempDir dir;
    Testing::ProgressRun run(dir.str(), kToday);
    // The path is static but follows the data folder of the run, so it is asked for after the run
    // is built.
    EXPECT_EQ(GameManager::GetPath(), dir.str() + "/gd.json");
    run.Load();
    // No byte-order mark, no line break, the nine keys in order.
    EXPECT_EQ(ReadFile(dir.str() + "/gd.json"), kNewRecord);
    EXPECT_EQ(std::filesystem::directory_iterator(dir.path())->path().filename(), "gd.json");
}

TEST(GameManager, GoingToTheBackgroundSavesTheRecordOnceLoaded) {
    Testing::TempDir dir;
    Testing::ProgressRun run(dir.str(), kToday);
    // Pausing before the load must not write: a save at this point would put a record on disk
    // before the existing file had been looked at.
    run.runtime().runtime().SetApplicationPaused(true);
    // Resuming makes the pause further down a new change to the background.
    run.runtime().runtime().SetApplicationPaused(false);
    EXPECT_EQ(ReadFile(dir.str() + "/gd.json"), "<missing>") << "nothing to save before the load";
    run.Load();
    run.manager().GD().Coin = 321;  // changed without a save of its own
    run.runtime().runtime().SetApplicationPaused(true);
    EXPECT_NE(ReadFile(dir.str() + "/gd.json").find("\"Coin\":321"), std::string::npos);
}

TEST(GameManager, LoadTakesOneFrameWithoutFileAndTwoWithOne) {
    Testing::TempDir dir;
    {
        // The inner scope ends the first run before the second one starts on the same folder. The
        // first run leaves a save file behind, which is what makes the second take two frames.
        Testing::ProgressRun run(dir.str(), kToday);
        EXPECT_THROW(run.manager().GD(), std::logic_error);
        EXPECT_EQ(run.Load(), 1);
    }
    Testing::ProgressRun run(dir.str(), kToday);
    run.runtime().Step();
    EXPECT_FALSE(run.manager().IsLoaded());
    run.runtime().Step();
    EXPECT_TRUE(run.manager().IsLoaded());
    // The first start saved LoginDate as 0; the second one finds that record on disk and dates it.
    EXPECT_EQ(run.manager().GD().LoginDate, kDay);
}

TEST(GameManager, TheSavedSwitchesSetTheVolumesOnLoad) {
    const std::pair<const char*, std::pair<float, float>> cases[] = {
        {R"({"MusicEnable":false,"SoundEnable":true})", {0.0f, 1.0f}},
        {R"({"MusicEnable":true,"SoundEnable":false})", {1.0f, 0.0f}},
        {R"({"MusicEnable":false,"SoundEnable":false})", {0.0f, 0.0f}},
    };
    // Each file holds the two switches only, so the other fields take their defaults. A switch
    // that is off gives volume 0 and one that is on gives volume 1, independently of the other.
    for (const auto& [file, volumes] : cases) {
        Testing::TempDir dir;
        dir.Write("gd.json", file);
        Testing::ProgressRun run(dir.str(), kToday);
        run.Load();
        auto audio = TOOLS::AudioManager::GetInstance();
        EXPECT_EQ(audio->MusicPlayer()->volume(), volumes.first) << file;
        EXPECT_EQ(audio->SoundPlayer()->volume(), volumes.second) << file;
    }
}

TEST(GameManager, SevenDayCalendarOverConsecutiveStarts) {
    Testing::TempDir dir;
    Testing::LogCapture log;
    // One start a day, signing in whenever it is offered: days 1 to 7 of the calendar, then a
    // new calendar. A second start on the first day finds that day signed.
    struct Start {
        int day;
        int progress;
        bool offered;
    };
    // In {6, 7, false} the seventh sign-in was already made at an earlier start that day, so the
    // full calendar still shows 7. The reset to 0 comes with the next day, in {7, 0, true}.
    const std::vector<Start> starts = {{0, 0, true},  {0, 1, false}, {1, 1, true}, {2, 2, true},
                                       {3, 3, true},  {4, 4, true},  {5, 5, true}, {6, 6, true},
                                       {6, 7, false}, {7, 0, true},  {8, 1, true}};
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const Start& start = starts[i];
        SCOPED_TRACE(i);
        // Adding whole days of 86400 seconds keeps the time at ten in the morning, so the day
        // number moves by exactly start.day.
        Testing::ProgressRun run(dir.str(), kToday + start.day * 86400.0);
        run.Load();
        GameManager& gm = run.manager();
        EXPECT_EQ(gm.GD().SignInProgress, start.progress);
        // A wrong offer ends the test, because each later row builds on the file this one leaves.
        ASSERT_EQ(gm.CheckTodayCanSignIn(), start.offered);
        if (start.offered) {
            gm.SignInToday();
            EXPECT_FALSE(gm.CheckTodayCanSignIn());
            EXPECT_EQ(gm.GD().SignInProgress, start.progress + 1);
        }
    }
    EXPECT_THAT(log.errors(), IsEmpty());
}

// A sign-in is offered on every day the game is started and made at most once a day: a day
// started without signing in is a missed day, and the next day starts a new calendar, as a day
// without any start does.
TEST(GameManager, AMissedDayStartsANewCalendarAndNoDayPaysTwice) {
    struct Start {
        int day;
        bool signs;
        int progress;  // SignInProgress after the load
        bool offered;
    };
    // On day 2 the check leaves the due day at day 2, as nobody signs in. On day 3 that due day is
    // past, so the progress drops from 2 to 0. Day 4 has no start, and the sign-in due then is
    // past on day 5 in the same way.
    const std::vector<Start> starts = {
        {0, false, 0, true},                       // first start, closed without signing
        {0, true, 0, true},                        // signed at the second start of that day
        {0, false, 1, false},                      // a third start that day: signed already
        {1, true, 1, true},                        // day 2 of the calendar
        {2, false, 2, true},                       // started, not signed: a missed day
        {3, true, 0, true},                        // so a new calendar, day 1
        {3, false, 1, false}, {5, true, 0, true},  // a day without a start: a new calendar too
        {6, true, 1, true},
    };
    // One folder serves the whole table: each row starts from the file left by the row before, so
    // the order of the rows matters.
    Testing::TempDir dir;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const Start& start = starts[i];
        SCOPED_TRACE(i);
        Testing::ProgressRun run(dir.str(), kToday + start.day * 86400.0);
        run.Load();
        GameManager& gm = run.manager();
        EXPECT_EQ(gm.GD().SignInProgress, start.progress);
        ASSERT_EQ(gm.CheckTodayCanSignIn(), start.offered);
        if (start.signs) {
            gm.SignInToday();
            EXPECT_FALSE(gm.CheckTodayCanSignIn());
        }
    }
}

TEST(GameManager, HardLevelsAndCompletion) {
    // Hard levels are tried at three multiples of ten, with the neighbours 9 and 11 and the first
    // level as counterexamples.
    for (int lv : {10, 20, 30}) {
        EXPECT_TRUE(GameManager::IsHardLevel(lv)) << lv;
    }
    for (int lv : {1, 9, 11}) {
        EXPECT_FALSE(GameManager::IsHardLevel(lv)) << lv;
    }
    Testing::TempDir dir;
    Testing::ProgressRun run(dir.str(), kToday);
    run.Load();
    GameManager& gm = run.manager();
    gm.MaxLevel = 30;
    // Level is the next level to win, so at 30 of 30 the last one is still open. Only 31, one past
    // MaxLevel, means the game is complete.
    gm.GD().Level = 30;
    EXPECT_FALSE(gm.IsComplete());
    gm.GD().Level = 31;
    EXPECT_TRUE(gm.IsComplete());
}

TEST(GameManager, AWinOfTheFurthestLevelReachedIsRecordedInOneSave) {
    constexpr int kTop = std::numeric_limits<int>::max();
    struct Case {
        const char* what;
        int reached;
        int played;
        int coins;
        bool levelUp;
        int coinsAfter;
    };
    // A win adds 5 coins, but only on the furthest level reached. In the last row kTop - 2 plus 5
    // would overflow an int, so the total stops at kTop.
    const std::vector<Case> cases = {
        {"the furthest level reached", 5, 5, 100, true, 105},
        {"the first level of a new record", 1, 1, 100, true, 105},
        {"an earlier level again", 5, 3, 100, false, 100},
        {"coins at the top of their range", 7, 7, kTop - 2, true, kTop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Testing::TempDir dir;
        Testing::ProgressRun run(dir.str(), kToday);
        run.Load();
        GameManager& gm = run.manager();
        gm.GD().Level = c.reached;
        gm.GD().Coin = c.coins;
        gm.CurrentLevel = c.played;
        int writes = 0;
        // The rename step is used to count saves. Returning 0 lets the step go ahead; an errno
        // value would make it fail.
        gm.saveFile().SetStepHook([&writes](Game::SaveFile::Step step) {
            writes += step == Game::SaveFile::Step::Rename ? 1 : 0;
            return 0;
        });

        const Game::WinResult won = gm.RecordWin();
        EXPECT_EQ(won.levelUp, c.levelUp);
        // The result reports the full reward even where the total was capped: in the last row the
        // record gains 2 coins and won.coins is still kWinCoins.
        EXPECT_EQ(won.coins, c.levelUp ? GameManager::kWinCoins : 0);
        EXPECT_EQ(won.level, gm.GD().Level);
        EXPECT_EQ(gm.GD().Level, c.levelUp ? c.reached + 1 : c.reached);
        EXPECT_EQ(gm.GD().Coin, c.coinsAfter);
        EXPECT_EQ(writes, c.levelUp ? 1 : 0);
        if (c.levelUp) {
            EXPECT_EQ(ReadFile(GameManager::GetPath()), Line(gm.GD()));
        } else {
            // Level and coins were set in memory only, so without a save the file still holds the
            // new record written by the load.
            EXPECT_EQ(ReadFile(GameManager::GetPath()), kNewRecord) << "nothing saved";
        }
    }
}

TEST(GameManager, FailedSaveKeepsFileAndRecordAndTheNextSaveWrites) {
    Testing::TempDir dir;
    Testing::ProgressRun run(dir.str(), kToday);
    run.Load();
    GameManager& gm = run.manager();
    Testing::LogCapture log;
    gm.GD().Coin = 500;
    // Failing the write of the temporary file means the rename onto the real file is never
    // reached, so the previous save stays whole.
    gm.saveFile().SetStepHook([](Game::SaveFile::Step step) {
        return step == Game::SaveFile::Step::WriteTemp ? ENOSPC : 0;
    });
    EXPECT_FALSE(gm.Save());
    EXPECT_EQ(ReadFile(GameManager::GetPath()), kNewRecord);
    // A failed save does not roll the record back. The coins stay in memory, and the next
    // successful save can still write them.
    EXPECT_EQ(gm.GD().Coin, 500);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_THAT(log.errors()[0], HasSubstr("No space left on device"));

    gm.saveFile().SetStepHook(nullptr);
    EXPECT_TRUE(gm.Save());
    GameData saved;
    ASSERT_TRUE(Engine::Record::FromJson(ReadFile(GameManager::GetPath()), saved));
    EXPECT_EQ(saved.Coin, 500);
}

TEST(GameManager, UnreadableFileIsSetAsideAndANewRecordSaved) {
    std::string junk;
    // 37 is odd, so i * 37 modulo 256 takes each byte value exactly once: 0, 37, 74 and so on,
    // with 7 * 37 = 259 wrapping to 3. The junk thus includes NUL and bytes that are not valid
    // UTF-8.
    for (int i = 0; i < 256; ++i) {
        junk += static_cast<char>((i * 37) & 0xff);
    }
    // The length 15 is 10 characters of a good record, the NUL and "junk"; without it the string
    // would end at the NUL and be readable. The rows with 20000 brackets would nest that deep in a
    // recursive parser, and the last row is one number of ten million digits.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"empty", ""},
        {"open brace", "{"},
        {"array", "[]"},
        {"null", "null"},
        {"a good record before a NUL byte", std::string("{\"Coin\":5}\0junk", 15)},
        {"binary junk", junk},
        {"deep nesting", std::string(20000, '[') + std::string(20000, ']')},
        {"deep nesting in a value",
         "{\"Coin\":" + std::string(20000, '[') + std::string(20000, ']') + "}"},
        {"10 MB", "{\"Coin\":" + std::string(10 * 1024 * 1024, '9') + "}"},
    };
    for (const auto& [name, content] : files) {
        SCOPED_TRACE(name);
        Testing::TempDir dir;
        dir.Write("gd.json", content);
        // A damaged file kept from earlier is replaced by the new one; its presence must not stop
        // the move.
        dir.Write("gd.json.corrupt", "an older damaged file");
        Testing::LogCapture log;
        Testing::ProgressRun run(dir.str(), kToday);
        run.Load();
        // A few more frames show that neither a second error nor another change to the file
        // follows the load.
        run.runtime().Step(3);

        ASSERT_TRUE(run.manager().IsLoaded());
        EXPECT_EQ(Line(run.manager().GD()), kNewRecord);
        EXPECT_EQ(ReadFile(dir.str() + "/gd.json"), kNewRecord);
        // A plain comparison inside EXPECT_TRUE keeps a failure from printing up to 10 MB of
        // content.
        EXPECT_TRUE(ReadFile(dir.str() + "/gd.json.corrupt") == content);
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_THAT(log.errors()[0],
                    HasSubstr("The save file \"" + dir.str() + "/gd.json\" cannot be read ("));
        EXPECT_THAT(log.errors()[0], HasSubstr("it was moved to \"" + dir.str() +
                                               "/gd.json.corrupt\" and a new record was started"));
        // The limit ensures that the message does not quote the file's content at length.
        EXPECT_LT(log.errors()[0].size(), 400u);
        // A record started anew skips the day check, so its two Info lines are absent.
        EXPECT_THAT(log.Lines(Engine::LogLevel::Info), IsEmpty());
    }
}

TEST(GameManager, UnreadableFileThatCannotBeMovedIsKept) {
    Testing::TempDir dir;
    dir.Write("gd.json", "{\"Coin\":");
    // This makes gd.json.corrupt a folder with something in it, and a file cannot be renamed over
    // that.
    dir.Write("gd.json.corrupt/occupied", "a folder in the way");
    Testing::LogCapture log;
    Testing::ProgressRun run(dir.str(), kToday);
    run.Load();
    // Signing in would normally save. Here it must leave the unreadable file alone, since that is
    // the only copy of the player's data.
    run.manager().SignInToday();

    // Only the first 11 characters are compared, up to the coins of a new record, because the
    // sign-in has changed fields further on.
    EXPECT_EQ(Line(run.manager().GD()).substr(0, 11), "{\"Coin\":100");
    EXPECT_EQ(ReadFile(dir.str() + "/gd.json"), "{\"Coin\":");
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_THAT(log.errors()[0], HasSubstr("it is kept as it is and progress will not be saved"));
}

TEST(GameManager, DataFolderIsMadeWhenMissing) {
    Testing::TempDir dir;
    Testing::LogCapture log;
    // Neither a nor b exists yet, so the folder has to be made together with its parent.
    Testing::ProgressRun run(dir.str() + "/a/b", kToday);
    run.Load();
    EXPECT_EQ(ReadFile(dir.str() + "/a/b/gd.json"), kNewRecord);
    EXPECT_THAT(log.errors(), IsEmpty());
}

TEST(GameManager, GameRunsWithoutSavingWhenTheFolderCannotBeMade) {
    Testing::TempDir dir;
    dir.Write("blocker", "a file where the folder should be");
    Testing::LogCapture log;
    // A path that runs through a regular file cannot be made into a folder, which gives the system
    // error "Not a directory".
    Testing::ProgressRun run(dir.str() + "/blocker/facets", kToday);
    run.Load();
    GameManager& gm = run.manager();
    ASSERT_TRUE(gm.IsLoaded());
    EXPECT_EQ(Line(gm.GD()), kNewRecord);
    gm.SignInToday();
    EXPECT_FALSE(gm.Save());
    // The sign-in, the explicit save and these frames must add no further messages: the one error
    // from the start stands for the whole run.
    run.runtime().Step(10);

    EXPECT_EQ(gm.GD().SignInProgress, 1);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0], "Cannot make the data folder \"" + dir.str() +
                                   "/blocker/facets\" (Not a directory); progress will not be "
                                   "saved");
}
