#pragma once

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Routine.h"
#include "framework/managers/SingletonBaseMB.h"
#include "progress/DailyProgress.h"
#include "progress/GameData.h"
#include "progress/Preferences.h"
#include "progress/SaveFile.h"
#include "progress/StorageNotice.h"
#include "progress/WinResult.h"

namespace Game {

// The one game manager: holds the player record and its save file, the run-time values that
// are not saved (number of levels, level being played, test switch) and the rules of the daily
// sign-in calendar. It loads or creates the record by itself within two frames of its start.
class GameManager : public TOOLS::SingletonBaseMB<GameManager> {
    ENGINE_COMPONENT(GameManager, TOOLS::SingletonBaseMB<GameManager>, "Game.GameManager")

public:
    // Number of shipped levels in the game.
    int MaxLevel = 1;
    // The last level there is: the levels after MaxLevel up to it are made as they are played
    // (none when it is not above MaxLevel).
    int LastLevel = 1;
    // The level being played.
    int CurrentLevel = 1;
    // The day whose daily puzzle is being played instead of a numbered level; none otherwise.
    std::optional<int> CurrentDaily;
    // When set, every load unlocks all levels.
    bool IsTestMode = false;

    // The player record; set by the load routine and never replaced. Reading it before the load
    // has run is a programming error and throws std::logic_error.
    GameData& GD();
    const GameData& GD() const;
    bool IsLoaded() const { return gd_.has_value(); }

    // The persistent data folder followed by "/gd.json".
    static std::string GetPath();
    // The daily puzzles' record beside it: the persistent data folder followed by
    // "/daily.json".
    static std::string DailyPath();
    // Writes the whole record to the save file at once; false (and a logged error) when it was
    // not written, in which case the previous file stays and the next Save() writes again. A
    // failed save is told to the player once per cause (StorageNotice).
    bool Save();

    // The next thing the player is to be told about the storage of the progress, oldest first;
    // each kind comes once per run. The screens show it.
    std::optional<StorageNotice> TakeStorageNotice();

    // Coins granted for winning the furthest level reached.
    static constexpr int kWinCoins = 5;

    // Adds (or, negative, spends) coins; the balance stays within the 32-bit range. Does not
    // save. There is no lower bound: callers that spend test the balance first.
    void AddCoins(int coinNum);
    // Everything a win changes in the record, in one place. A win of CurrentLevel: when it is
    // the furthest level reached, the level reached goes up by one and kWinCoins come in, saved
    // at once; a replayed earlier level changes nothing and saves nothing. A win of the daily
    // puzzle (CurrentDaily): its first win on its day pays the day's coins and counts in the
    // streak, saved at once in both files; any other changes nothing.
    WinResult RecordWin();

    // Every shipped level of the game has been won.
    bool IsComplete() const;
    // The last level that can be played: MaxLevel, or LastLevel when levels are made after it.
    int LastPlayable() const { return std::max(MaxLevel, LastLevel); }
    // The levels the level select lists: the shipped ones, and the made ones as far as the
    // level reached.
    int ListedLevels() const;
    // Every tenth level is a hard level.
    static bool IsHardLevel(int lv);

    // Moves the calendar on when the day has changed since the last start, and back to today
    // when it is dated later than today (the clock was ahead and has been put right); true
    // when it changed. Does not save.
    bool CheckTodayDays();
    bool CheckTodayCanSignIn() const;
    // Records today's sign-in and saves. The first sign-in of a new record also dates its
    // calendar to the day of this start.
    void SignInToday();

    SaveFile& saveFile() { return saveFile_; }
    // The daily puzzles' record; loaded with the player record.
    DailyProgress& Daily() { return daily_; }
    const DailyProgress& Daily() const { return daily_; }
    // Writes the daily record at once, as Save() writes the player record.
    bool SaveDaily();

    // The player's preferences, kept beside the save in a file of their own; a new player's
    // until the load routine has read them (it does so before its first wait).
    Preferences& Prefs() { return preferences_; }
    const Preferences& Prefs() const { return preferences_; }
    // The persistent data folder followed by "/preferences.json".
    static std::string GetPreferencesPath();
    // Writes the preferences at once, as Save() writes the record.
    bool SavePreferences();
    SaveFile& preferencesFile() { return preferencesFile_; }

protected:
    void Start() override;
    // Going to the background saves the record: the system may end the app there unasked.
    void OnApplicationPause(bool paused) override;

private:
    Engine::Routine Load();
    void LoadPreferences();
    // A video reward taken at a time later than now (a clock that was ahead) counts from now;
    // true when it changed.
    bool CheckVideoTime();
    void Notify(StorageNotice notice);

    std::optional<GameData> gd_;
    // The day number of this start, as the load saw it.
    int startDay_ = 0;
    SaveFile saveFile_{GetPath()};
    DailyProgress daily_{DailyPath()};
    Preferences preferences_;
    SaveFile preferencesFile_{
        GetPreferencesPath(),
        {"The preferences file", "the default preferences were taken",
         "preferences will not be saved", "the default preferences are used and not saved"}};
    std::vector<StorageNotice> notices_;
    std::set<StorageNotice> noticed_;
};

}  // namespace Game
