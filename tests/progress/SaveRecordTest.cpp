/*
 * Tests how damaged save data is repaired, first on text alone and then through a whole start of
 * the game. SaveRecord::Read turns text into a record plus a list of mends, or into a problem when
 * the text is not one record. The DamagedSave tests follow those results through the load: the
 * mended record goes through the day check and is saved, and the damaged file is moved aside if a
 * field had the wrong type. The last tests check how SaveFile keeps several damaged files and
 * copes with special files in its way.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ProgressRun.h"
#include "engine/core/Record.h"
#include "engine/scene/LocalClock.h"
#include "progress/GameManager.h"
#include "progress/SaveFile.h"
#include "progress/SaveRecord.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using Game::GameData;
using Game::SaveFile;
using Game::SaveRecord;
using ::testing::HasSubstr;
using Testing::ReadFile;

namespace {

const double kToday = Engine::LocalClock::FromCivil(2026, 3, 10, 10);
// PlayedWith dates its record with this day, so a load at kToday sees a start on the same day and
// leaves the calendar alone.
const int kDay = static_cast<int>(kToday / 86400) + 1;

std::string Line(const GameData& data) {
    return Engine::Record::ToJson(data);
}

// A played record with the value of one key replaced by raw JSON text.
std::string PlayedWith(const std::string& key, const std::string& raw) {
    GameData played;
    played.Coin = 345;
    played.Level = 12;
    played.MusicEnable = false;
    played.LoginDate = kDay;
    played.SignInDays = kDay;
    played.SignInProgress = 3;
    played.VideoTime = 777;
    // Going through JSON lets a key hold a value that GameData has no room for, such as a string
    // in Level.
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(Line(played));
    // The key already exists, so its value is replaced in place and the key order stays.
    j[key] = nlohmann::ordered_json::parse(raw);
    return j.dump();
}

TEST(SaveRecord, AValueOfTheWrongTypeCostsThatFieldOnly) {
    struct Case {
        std::string key;
        std::string raw;
        std::string what;
    };
    // Each raw text is valid JSON, so only the type is wrong. A whole number has to be written as
    // one: neither "42" in quotes nor 1.5 is converted, and 0 does not count as false.
    const std::vector<Case> cases = {
        {"Level", R"("42")", "holds \"42\", not a whole number; it is 1 again"},
        {"Coin", "true", "holds true, not a whole number; it is 100 again"},
        {"Coin", "1.5", "holds 1.5, not a whole number; it is 100 again"},
        {"SignInDays", "[1, 2]", "holds a list of 2 values, not a whole number; it is 0 again"},
        {"MusicEnable", "0", "holds 0, not true or false; it is true again"},
        {"HasAds", "null", "holds null, not true or false; it is true again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " = " + c.raw);
        const SaveRecord::Result r = SaveRecord::Read(PlayedWith(c.key, c.raw));
        ASSERT_TRUE(r.data);
        ASSERT_EQ(r.mends.size(), 1u);
        EXPECT_EQ(r.mends[0].field, c.key);
        EXPECT_EQ(r.mends[0].what, c.what);
        // This flag sets a wrong type apart from a number out of range; the DamagedSave tests show
        // that only the first keeps a copy of the file.
        EXPECT_TRUE(r.mends[0].mistyped);
        EXPECT_TRUE(r.HasMistypedField());
        // Every other field keeps the file's value.
        GameData expected = *SaveRecord::Read(PlayedWith("Coin", "345")).data;
        // The expected record starts from an undamaged one, since 345 is the Coin value PlayedWith
        // already uses, and then takes one default from here. The last branch stands for HasAds,
        // so a case with another key needs a branch of its own.
        const GameData fresh;
        if (c.key == "Level") {
            expected.Level = fresh.Level;
        } else if (c.key == "Coin") {
            expected.Coin = fresh.Coin;
        } else if (c.key == "SignInDays") {
            expected.SignInDays = fresh.SignInDays;
        } else if (c.key == "MusicEnable") {
            expected.MusicEnable = fresh.MusicEnable;
        } else {
            expected.HasAds = fresh.HasAds;
        }
        EXPECT_EQ(Line(*r.data), Line(expected));
    }
}

TEST(SaveRecord, NumbersOutsideTheirSoundRangeAreBroughtToItsNearestEnd) {
    struct Case {
        std::string key;
        std::string raw;
        int kept;
    };
    // The big Coin values do not fit an int: 4294967296 is 2 to the power 32 and would become 0 if
    // cut to 32 bits, and 18446744073709551615 would become -1 as a signed 64-bit number. Both
    // must end at the upper limit, not at 0.
    const std::vector<Case> cases = {
        {"Level", "0", 1},
        {"Level", "-7", 1},
        {"Level", "2147483647", SaveRecord::kMaxLevel},
        {"Coin", "-1", 0},
        {"Coin", "2147483647", SaveRecord::kMaxCoin},
        {"Coin", "4294967296", SaveRecord::kMaxCoin},
        {"Coin", "18446744073709551615", SaveRecord::kMaxCoin},
        {"LoginDate", "-2147483648", 0},
        {"SignInDays", "-1", 0},
        {"SignInProgress", "2147483647", 7},
        {"SignInProgress", "-1", 0},
        {"VideoTime", "-3", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " = " + c.raw);
        const SaveRecord::Result r = SaveRecord::Read(PlayedWith(c.key, c.raw));
        ASSERT_TRUE(r.data);
        ASSERT_EQ(r.mends.size(), 1u);
        EXPECT_EQ(r.mends[0].field, c.key);
        // A value out of range is "now" the nearest end of its range, where a mistyped one is its
        // default "again".
        EXPECT_THAT(r.mends[0].what, HasSubstr(fmt::format("; it is {} now", c.kept)));
        EXPECT_FALSE(r.HasMistypedField());
        const nlohmann::json back = nlohmann::json::parse(Line(*r.data));
        EXPECT_EQ(back[c.key], c.kept);
    }
    const SaveRecord::Result edge = SaveRecord::Read(R"({"Level":1,"SignInProgress":7})");
    EXPECT_TRUE(edge.mends.empty()) << "the ends of a range are in it";
}

TEST(SaveRecord, TheWholeTextMustBeOneRecord) {
    // The text 42 is valid JSON but not an object. The explicit length 18 is 10 for the record, 1
    // for the NUL byte and 7 for the rest; without it the string would end after a good record.
    for (const std::string& text :
         {std::string(), std::string("[]"), std::string("42"),
          std::string("{\"Coin\":1}\0garbage", 18), std::string("{\"Coin\":1} {\"Coin\":2}")}) {
        SCOPED_TRACE(text);
        const SaveRecord::Result r = SaveRecord::Read(text);
        EXPECT_FALSE(r.data);
        EXPECT_FALSE(r.problem.empty());
    }
    // Bytes are counted from 0, so the NUL after the ten characters of the record is at byte 10.
    EXPECT_EQ(SaveRecord::Read(std::string("{\"Coin\":1}\0garbage", 18)).problem,
              "not valid JSON (a NUL byte at byte 10)");
}

// The game at start, over a save file with damaged values.
class DamagedSave : public ::testing::Test {
protected:
    // The run is built here and not with the fixture, so the damaged file is in the folder before
    // the game starts.
    void Start(const std::string& content) {
        dir.Write("gd.json", content);
        run = std::make_unique<Testing::ProgressRun>(dir.str(), kToday);
        run->manager().MaxLevel = 200;
        ASSERT_LE(run->Load(), 3);
    }
    std::string Path(const std::string& name) const { return dir.str() + "/" + name; }

    // Members are destroyed in reverse order: the run ends first, while the log and the folder
    // still exist.
    Testing::TempDir dir;
    Testing::LogCapture log;
    std::unique_ptr<Testing::ProgressRun> run;
};

TEST_F(DamagedSave, AMistypedFieldGetsItsDefaultTheRestStaysAndTheOriginalIsKeptAside) {
    const std::string original = PlayedWith("Level", R"("42")");
    Start(original);
    const GameData& gd = run->manager().GD();
    EXPECT_EQ(gd.Level, 1);
    EXPECT_EQ(gd.Coin, 345) << "the valid fields stay";
    EXPECT_FALSE(gd.MusicEnable);
    // The calendar survives because the file is dated today; on a later day the day check would
    // change it.
    EXPECT_EQ(gd.SignInProgress, 3);
    EXPECT_EQ(ReadFile(Path("gd.json")), Line(gd)) << "the mended record is saved";
    EXPECT_EQ(ReadFile(Path("gd.json.corrupt")), original);
    EXPECT_EQ(log.errors(), std::vector<std::string>{
                                "The save file \"" + Path("gd.json") +
                                "\": Level holds \"42\", not a whole number; it is 1 again"});
    // The wrong type is an error because a value was lost; moving the file aside is only a
    // warning.
    EXPECT_EQ(log.Lines(Engine::LogLevel::Warning),
              std::vector<std::string>{"The save file \"" + Path("gd.json") +
                                       "\" was mended; the original was moved to \"" +
                                       Path("gd.json.corrupt") + "\""});
}

TEST_F(DamagedSave, OutOfRangeValuesAreMendedLoggedBeforeTheDayCheckAndSaved) {
    // Each value is first brought into its range: Level 0 to 1, LoginDate to 0, SignInProgress to
    // 7, Coin -50 to 0. The day check then finds a LoginDate in the past and a SignInDays that is
    // not today, so it dates both with kDay and sets the progress from 7 to 0.
    GameData broken;
    broken.Level = 0;
    broken.LoginDate = INT_MIN;
    broken.SignInProgress = INT_MAX;
    broken.Coin = -50;
    Start(Line(broken));
    const GameData& gd = run->manager().GD();
    EXPECT_EQ(gd.Level, 1) << "level 1 is open again";
    EXPECT_EQ(gd.Coin, 0);
    // The day check saw a sound record: a new calendar from today.
    EXPECT_EQ(gd.LoginDate, kDay);
    EXPECT_EQ(gd.SignInDays, kDay);
    EXPECT_EQ(gd.SignInProgress, 0);
    EXPECT_EQ(ReadFile(Path("gd.json")), Line(gd));
    EXPECT_FALSE(std::filesystem::exists(Path("gd.json.corrupt")))
        << "well-typed values need no copy";
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    const std::vector<std::string> warnings = log.Lines(Engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 4u);
    // The warnings come in the record's key order. SignInDays is absent because its default 0 is
    // within range.
    const char* fields[] = {"Coin", "Level", "LoginDate", "SignInProgress"};
    for (std::size_t i = 0; i < 4; ++i) {
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // that the line begins with this text.
        EXPECT_EQ(warnings[i].rfind(
                      "The save file \"" + Path("gd.json") + "\": " + fields[i] + " holds ", 0),
                  0u)
            << warnings[i];
    }
}

TEST_F(DamagedSave, AFifoInPlaceOfTheFileNeitherBlocksTheStartNorIsRead) {
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here: a load
    // that simply opened the file would hang the test.
    ASSERT_EQ(::mkfifo(Path("gd.json").c_str(), 0600), 0);
    run = std::make_unique<Testing::ProgressRun>(dir.str(), kToday);
    ASSERT_LE(run->Load(), 3);
    EXPECT_EQ(run->manager().GD().Coin, 100);
    struct stat aside {};
    // The check uses lstat because it looks at the entry without opening it; ReadFile would wait
    // on the FIFO.
    ASSERT_EQ(::lstat(Path("gd.json.corrupt").c_str(), &aside), 0);
    EXPECT_TRUE(S_ISFIFO(aside.st_mode)) << "the FIFO itself was set aside";
    EXPECT_EQ(ReadFile(Path("gd.json")), Line(GameData{}));
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_THAT(log.errors()[0], HasSubstr("cannot be read (it is not a regular file)"));
}

TEST(SaveFileCopies, TheLastFiveDamagedFilesAreKeptNewestFirst) {
    Testing::TempDir dir;
    Testing::LogCapture log;
    SaveFile file(dir.str() + "/gd.json");
    for (int n = 1; n <= 7; ++n) {
        // In a fmt format string a doubled brace stands for a single one, so the text is "{broken
        // 1" and so on.
        dir.Write("gd.json", fmt::format("{{broken {}", n));
        file.SetAside("not valid JSON");
        EXPECT_EQ(ReadFile(file.asidePath()), fmt::format("{{broken {}", n));
    }
    for (int age = 0; age < SaveFile::kAsideCopies; ++age) {
        // Age 0 is the newest copy, so age 2 holds "{broken 5". The oldest files drop out once the
        // slots are used up.
        EXPECT_EQ(ReadFile(file.asidePath(age)), fmt::format("{{broken {}", 7 - age)) << age;
    }
    EXPECT_EQ(file.asidePath(1), dir.str() + "/gd.json.corrupt.1");
    EXPECT_FALSE(std::filesystem::exists(file.asidePath(SaveFile::kAsideCopies)));
    EXPECT_EQ(log.errors().size(), 7u);
    EXPECT_TRUE(file.Write("fresh"));
}

TEST(SaveFileCopies, AGapIsFilledWithoutMovingTheCopiesAboveItAndForeignThingsStayPut) {
    Testing::TempDir dir;
    Testing::LogCapture log;
    SaveFile file(dir.str() + "/gd.json");
    // Slot 1 is free. The newest copy moves into it, and "oldest" in slot 2 has no need to move.
    dir.Write("gd.json.corrupt", "newest");
    dir.Write("gd.json.corrupt.2", "oldest");
    dir.Write("gd.json", "{broken");
    file.SetAside("not valid JSON");
    EXPECT_EQ(ReadFile(file.asidePath(0)), "{broken");
    EXPECT_EQ(ReadFile(file.asidePath(1)), "newest");
    EXPECT_EQ(ReadFile(file.asidePath(2)), "oldest");

    // A folder among the copies is not ours to move: the damaged file stays and is not
    // overwritten.
    std::filesystem::create_directories(dir.path() / "gd.json.corrupt.3" / "kept");
    // Slots 0 to 2 are now full, so the next move would need slot 3, where this folder stands.
    // Nothing is shifted: slot 0 keeps its text and the damaged file keeps its name.
    dir.Write("gd.json.corrupt.3/kept/x", "x");
    dir.Write("gd.json", "{broken again");
    file.SetAside("not valid JSON");
    EXPECT_EQ(ReadFile(file.path()), "{broken again");
    EXPECT_EQ(ReadFile(file.asidePath(0)), "{broken");
    EXPECT_FALSE(file.Write("fresh"));
    EXPECT_THAT(log.errors().back(), HasSubstr("progress will not be saved"));
}

TEST(SaveFileCopies, AFifoAtTheTemporaryPathDoesNotHoldUpASave) {
    Testing::TempDir dir;
    SaveFile file(dir.str() + "/gd.json");
    // Opening a FIFO for writing normally waits for a reader, so a save that just opened the
    // temporary path would hang. The FIFO has to make way for the temporary file.
    ASSERT_EQ(::mkfifo(file.tempPath().c_str(), 0600), 0);
    EXPECT_TRUE(file.Write("fresh"));
    EXPECT_EQ(ReadFile(file.path()), "fresh");
    EXPECT_FALSE(std::filesystem::exists(file.tempPath()));
}

}  // namespace
