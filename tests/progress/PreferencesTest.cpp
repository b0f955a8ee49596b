/*
 * Checks that the player's switches live in a file of their own beside the save file and that
 * neither file disturbs the other. A run loads both; changing a switch alters memory only, until
 * SavePreferences writes the file. The damage cases put a prepared file in place before the load,
 * then compare the switches, the rewritten file, the copy set aside and the log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "ProgressRun.h"
#include "engine/core/Record.h"
#include "engine/scene/LocalClock.h"
#include "progress/GameManager.h"
#include "progress/Preferences.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using Game::GameManager;
using Game::Preferences;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Testing::ReadFile;

namespace {

const double kToday = Engine::LocalClock::FromCivil(2026, 3, 10, 10);

const char* const kNewRecord =
    "{\"Coin\":100,\"MusicEnable\":true,\"SoundEnable\":true,\"Level\":1,\"LoginDate\":0,"
    "\"SignInDays\":0,\"SignInProgress\":0,\"HasAds\":true,\"VideoTime\":0}";

std::string Line(const Preferences& prefs) {
    return Engine::Record::ToJson(prefs);
}

}  // namespace

TEST(Preferences, ANewPlayerHasVibrationOnAndMarksOffAndNoFileUntilAChange) {
    Testing::TempDir dir;
    Testing::LogCapture log;
    Testing::ProgressRun run(dir.str(), kToday);
    run.Load();
    GameManager& gm = run.manager();

    EXPECT_TRUE(gm.Prefs().Vibration);
    EXPECT_FALSE(gm.Prefs().ColourBlindMarks);
    // ReadFile gives "<missing>" for a file that does not exist: the load uses the defaults
    // without writing them.
    EXPECT_EQ(ReadFile(dir.str() + "/preferences.json"), "<missing>");
    // The save file of a new record is the same with preferences beside it.
    EXPECT_EQ(ReadFile(dir.str() + "/gd.json"), kNewRecord);

    gm.Prefs().ColourBlindMarks = true;
    ASSERT_TRUE(gm.SavePreferences());
    EXPECT_EQ(ReadFile(GameManager::GetPreferencesPath()),
              "{\"Vibration\":true,\"ColourBlindMarks\":true}");
    // Saving the preferences must leave the progress file byte for byte as it was.
    EXPECT_EQ(ReadFile(dir.str() + "/gd.json"), kNewRecord);
    EXPECT_THAT(log.errors(), IsEmpty());
}

TEST(Preferences, TheFileIsReadFieldByFieldAndDamageIsKeptAside) {
    struct Case {
        const char* name;
        std::string file;
        Preferences expected;
        // What the file holds after the load; empty for the file as it was.
        std::string after;
        // The damaged original kept beside it; empty for none.
        std::string aside;
        const char* error;
    };
    // Vibration is on and the marks are off by default, so each of these differs from a fresh set
    // in one switch.
    Preferences vibrationOff;
    vibrationOff.Vibration = false;
    Preferences marksOn;
    marksOn.ColourBlindMarks = true;
    const Preferences fresh;
    const std::string wrongType = R"({"Vibration":"no","ColourBlindMarks":true})";
    // A wrong type for one key keeps the others: Vibration falls back to true, the marks stay on,
    // and the mended line replaces the file while the original is set aside. Text that is no
    // record is moved away whole, and no new file takes its place. The last row is well-formed
    // JSON, refused for its size alone.
    const Case cases[] = {
        {"both switches", R"({"Vibration":false,"ColourBlindMarks":false})", vibrationOff, "", "",
         nullptr},
        {"a missing key keeps its default", R"({"ColourBlindMarks":true})", marksOn, "", "",
         nullptr},
        {"unknown keys are ignored", R"({"Vibration":false,"Theme":"dark"})", vibrationOff, "", "",
         nullptr},
        {"a value of the wrong type costs that value only", wrongType, marksOn, Line(marksOn),
         wrongType, "Vibration holds"},
        {"no record at all", "{\"Vibration\":", fresh, "<missing>",
         "{\"Vibration\":", "cannot be read"},
        {"an array", "[true,false]", fresh, "<missing>", "[true,false]", "cannot be read"},
        {"larger than preferences ever are", "{\"x\":\"" + std::string(8000, 'a') + "\"}", fresh,
         "<missing>", "{\"x\":\"" + std::string(8000, 'a') + "\"}", "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::TempDir dir;
        dir.Write("preferences.json", c.file);
        Testing::LogCapture log;
        Testing::ProgressRun run(dir.str(), kToday);
        run.Load();

        EXPECT_EQ(Line(run.manager().Prefs()), Line(c.expected));
        // An empty `after` stands for the original text, which shows that a file with missing or
        // unknown keys is not rewritten by the load.
        EXPECT_EQ(ReadFile(dir.str() + "/preferences.json"), c.after.empty() ? c.file : c.after);
        EXPECT_EQ(ReadFile(dir.str() + "/preferences.json.corrupt"),
                  c.aside.empty() ? "<missing>" : c.aside);
        // Damage to the preferences must not reach the progress, which starts as an ordinary new
        // record.
        EXPECT_EQ(ReadFile(dir.str() + "/gd.json"), kNewRecord);
        // A null error means the log must stay empty. Otherwise exactly one message is expected,
        // naming both the file and what was wrong.
        if (c.error) {
            ASSERT_EQ(log.errors().size(), 1u);
            EXPECT_THAT(log.errors()[0], HasSubstr("preferences.json"));
            EXPECT_THAT(log.errors()[0], HasSubstr(c.error));
        } else {
            EXPECT_THAT(log.errors(), IsEmpty());
        }
    }
}
