/*
 * Drives the daily sign-in calendar, the shop's reaction to the advert removal message and the
 * settings switches through real taps on the level select. Each test builds its own run, sets the
 * record before loading MainScene, steps one frame and then acts. The results are read in several
 * places, such as the record in memory, the text of the saved file and the objects on the screen.
 * Tests about other popups call SignedInToday first, since a due sign-in would open the calendar
 * over the buttons they tap.
 */
#include <gtest/gtest.h>

#include "ScreensRun.h"
#include "board/GameDefine.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioManager.h"
#include "framework/forms/UIManager.h"
#include "framework/messaging/MessageCenter.h"
#include "progress/GameManager.h"
#include "screens/DailySignInForm.h"
#include "screens/SignInDayItem.h"

namespace {

using Testing::ScreensRun;

std::string PictureOf(int day) {
    const auto item = ScreensRun::Find("Day" + std::to_string(day));
    const auto sprite = item->GetComponent<Engine::Image>()->sprite();
    return sprite ? sprite->name() : "<none>";
}

// Asks the UI manager, not the scene: a closing form can be gone here while its object is still
// playing its way out.
bool Open(const std::string& form) {
    return TOOLS::UIManager::GetInstance()->HasPopForm(form);
}

// The level select opens the calendar on entry while a sign-in is due (a new record's is).
TEST(SignIn, TheCalendarShowsTheDaysByProgressAndSignsInTodayOnce) {
    struct Case {
        int progress;
        int today;  // 0: no item for today
        int coins;
    };
    // The coins of day 1 to day 7, so a day's amount is at index day - 1: day 3 gives amounts[2],
    // which is 40.
    const int amounts[] = {20, 30, 40, 50, 60, 80, 100};
    // With progress 2 the item for today is day 3, and signing in takes the coins from 100 to 140.
    // With progress 7 every day is done, so no item is today's and the press adds nothing.
    for (const Case& c : {Case{0, 1, 20}, Case{2, 3, 40}, Case{6, 7, 100}, Case{7, 0, 0}}) {
        SCOPED_TRACE(c.progress);
        ScreensRun run;
        // Set before the scene loads, because the calendar opens on entry and draws its days from
        // the progress.
        run.gd().SignInProgress = c.progress;
        run.game().Save();
        run.Load("MainScene");
        run.Step();
        ASSERT_TRUE(Open("DailySignInForm"));
        for (int day = 1; day <= 7; ++day) {
            // Progress 2 makes days 1 and 2 done, day 3 today's and days 4 to 7 still to do.
            // Progress 7 makes all seven done, as the loop ends before day 8.
            const char* expected = day <= c.progress       ? "day_done"
                                   : day == c.progress + 1 ? "day_today"
                                                           : "day_todo";
            EXPECT_EQ(PictureOf(day), expected) << "day " << day;
            // Looked up below the day's own item, since each of the seven has a child called
            // Amount and a search by name over the scene would return the first.
            const auto amount =
                ScreensRun::Find("Day" + std::to_string(day))->transform().Find("Amount");
            EXPECT_EQ(amount->GetComponent<Engine::Text>()->text(),
                      "\u00D7" + std::to_string(amounts[day - 1]));
        }

        ASSERT_TRUE(run.Tap("SignInBtn"));
        // A new record starts with 100 coins, so the sum shows exactly what this press added.
        EXPECT_EQ(run.gd().Coin, 100 + c.coins);
        EXPECT_EQ(run.gd().SignInProgress, c.today ? c.progress + 1 : c.progress);
        EXPECT_NE(run.SaveText().find("\"Coin\":" + std::to_string(100 + c.coins)),
                  std::string::npos);
        if (c.today) {
            EXPECT_EQ(PictureOf(c.today), "day_done");
            EXPECT_FALSE(run.game().CheckTodayCanSignIn());
        }
        // A second press within the closing second does nothing.
        EXPECT_FALSE(ScreensRun::Find("SignInBtn")->GetComponent<Engine::Button>()->interactable);
        // The tap's result is ignored on purpose: whether or not the touch lands, the coins must
        // stay as they are.
        run.Tap("SignInBtn");
        EXPECT_EQ(run.gd().Coin, 100 + c.coins);
        // 0.8 and then 0.3 seconds fall on either side of the closing second: the calendar is
        // still open at 0.8 and gone at 1.1.
        run.StepSeconds(0.8);
        EXPECT_TRUE(Open("DailySignInForm"));
        run.StepSeconds(0.3);
        EXPECT_FALSE(Open("DailySignInForm"));
        EXPECT_TRUE(run.log.errors().empty()) << run.log.errors().front();
    }
}

TEST(SignIn, ClosingTheCalendarChangesNothingAndItComesBackOnTheNextEntry) {
    ScreensRun run;
    run.Load("MainScene");
    run.Step();
    ASSERT_TRUE(run.Tap("CloseBtn"));
    run.StepSeconds(0.3);
    EXPECT_FALSE(Open("DailySignInForm"));
    EXPECT_EQ(run.gd().Coin, 100);
    EXPECT_EQ(run.gd().SignInProgress, 0);
    // Loading the scene again counts as a new entry. The sign-in is still due, because closing the
    // calendar left the progress at 0.
    run.Load("MainScene");
    run.Step();
    EXPECT_TRUE(Open("DailySignInForm"));
}

TEST(Shop, RemoveAdSwitchesAdvertsOffForGoodAndClosesTheShopAFrameLater) {
    ScreensRun run;
    run.SignedInToday();
    run.Load("MainScene");
    run.Step();
    ASSERT_TRUE(run.Tap("ShopBtn"));
    run.Step();
    ASSERT_TRUE(Open("ShopForm"));
    // The global path does not reach the shop's node.
    TOOLS::MessageCenter::SendMessage(Game::GameDefine::REMOVE_AD_EVENT);
    EXPECT_TRUE(run.gd().HasAds);
    // The handler switches the flag and saves within this call, but the form is dropped a frame
    // later, and its object leaves the scene after the closing animation. The checks below follow
    // these three stages in turn.
    TOOLS::MessageCenter::HandleMessage(Game::GameDefine::REMOVE_AD_EVENT);
    EXPECT_FALSE(run.gd().HasAds);
    EXPECT_NE(run.SaveText().find("\"HasAds\":false"), std::string::npos);
    EXPECT_TRUE(Open("ShopForm"));
    run.Step();
    EXPECT_FALSE(Open("ShopForm"));
    run.StepSeconds(0.3);
    EXPECT_FALSE(ScreensRun::Find("ShopForm"));
}

TEST(Settings, EachSwitchTogglesItsSettingShowsTheMatchingButtonAndSaves) {
    struct Case {
        const char* kind;
        // A pointer to member lets one body test both settings; run.gd().*c.flag reads the field
        // the row names.
        bool Game::GameData::*flag;
    };
    for (const Case& c : {Case{"Music", &Game::GameData::MusicEnable},
                          Case{"Sound", &Game::GameData::SoundEnable}}) {
        SCOPED_TRACE(c.kind);
        ScreensRun run;
        run.SignedInToday();
        run.Load("MainScene");
        run.Step();
        ASSERT_TRUE(run.Tap("SettingBtn"));
        run.StepSeconds(0.3);
        // For "Music" these give the buttons MusicOn and MusicOff and the save key "MusicEnable":,
        // to which the expected value is appended.
        const std::string on = std::string(c.kind) + "On";
        const std::string off = std::string(c.kind) + "Off";
        const std::string key = std::string("\"") + c.kind + "Enable\":";
        // Looks the player up on each call, so the volume is read after the tap and not remembered
        // from before it.
        auto volume = [&] {
            const auto audio = TOOLS::AudioManager::GetInstance();
            return (std::string(c.kind) == "Music" ? audio->MusicPlayer() : audio->SoundPlayer())
                ->volume();
        };
        // Of the two buttons the active one names the present state, so tapping the On button
        // switches the setting off and brings up the other.
        EXPECT_TRUE(ScreensRun::Find(on));
        EXPECT_FALSE(ScreensRun::Find(off));
        ASSERT_TRUE(run.Tap(on));
        EXPECT_FALSE(run.gd().*c.flag);
        EXPECT_NE(run.SaveText().find(key + "false"), std::string::npos);
        EXPECT_EQ(volume(), 0.0f);
        EXPECT_FALSE(ScreensRun::Find(on));
        ASSERT_TRUE(run.Tap(off));
        EXPECT_TRUE(run.gd().*c.flag);
        EXPECT_NE(run.SaveText().find(key + "true"), std::string::npos);
        EXPECT_EQ(volume(), 1.0f);
        EXPECT_TRUE(ScreensRun::Find(on));
        EXPECT_FALSE(ScreensRun::Find(off));
        EXPECT_TRUE(run.log.errors().empty()) << run.log.errors().front();
    }
}

TEST(Settings, EachPreferenceSwitchTogglesItAndSavesThePreferencesNotTheSave) {
    struct Case {
        const char* kind;
        bool Game::Preferences::*flag;
        // Kept apart from the kind because the two can differ: the Marks buttons switch a
        // preference saved as ColourBlindMarks.
        const char* key;
    };
    for (const Case& c :
         {Case{"Vibration", &Game::Preferences::Vibration, "\"Vibration\":"},
          Case{"Marks", &Game::Preferences::ColourBlindMarks, "\"ColourBlindMarks\":"}}) {
        SCOPED_TRACE(c.kind);
        ScreensRun run;
        run.SignedInToday();
        run.Load("MainScene");
        run.Step();
        // Taken before the first switch and compared after the second, to show that preferences
        // leave the save file's text alone.
        const std::string save = run.SaveText();
        ASSERT_TRUE(run.Tap("SettingBtn"));
        run.StepSeconds(0.3);
        // Reads the starting value and does not assume a default. If Vibration starts off,
        // VibrationOff is shown and VibrationOn hidden, and the first tap must write
        // "Vibration":true.
        const bool before = run.game().Prefs().*c.flag;
        const std::string shown = std::string(c.kind) + (before ? "On" : "Off");
        const std::string hidden = std::string(c.kind) + (before ? "Off" : "On");
        EXPECT_TRUE(ScreensRun::Find(shown));
        EXPECT_FALSE(ScreensRun::Find(hidden));

        ASSERT_TRUE(run.Tap(shown));
        EXPECT_EQ(run.game().Prefs().*c.flag, !before);
        EXPECT_NE(run.PreferencesText().find(c.key + std::string(before ? "false" : "true")),
                  std::string::npos);
        EXPECT_TRUE(ScreensRun::Find(hidden));
        EXPECT_FALSE(ScreensRun::Find(shown));
        ASSERT_TRUE(run.Tap(hidden));
        EXPECT_EQ(run.game().Prefs().*c.flag, before);
        EXPECT_NE(run.PreferencesText().find(c.key + std::string(before ? "true" : "false")),
                  std::string::npos);
        EXPECT_EQ(run.SaveText(), save);
        EXPECT_TRUE(run.log.errors().empty()) << run.log.errors().front();
    }
}

}  // namespace
