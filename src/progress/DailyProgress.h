#pragma once

#include <string>

#include "progress/DailyData.h"
#include "progress/SaveFile.h"

namespace Game {

// The rules of the daily puzzle on the player's side, and its record's file beside the save
// ("daily.json", written and salvaged as the save file is). A day's puzzle can be played on
// that day only; its first win pays coins (more on a Sunday) and adds the day to the streak
// of days won one after the other, which a day without a win ends. A day already won pays no
// more, and neither does a day before the latest day won: the clock was set back.
class DailyProgress {
public:
    static constexpr int kCoins = 10;
    static constexpr int kSundayCoins = 20;

    // How a day of the calendar stands on a given day.
    enum class DayState {
        Before,  // before the record began, or no day at all
        Won,
        Missed,  // passed without a win
        Today,   // today, not won yet
        Coming,
    };

    struct Win {
        bool counted = false;  // the first win of a day that pays
        int coins = 0;
        int streak = 0;  // the streak after the win
    };

    explicit DailyProgress(std::string path);

    const DailyData& data() const { return data_; }
    SaveFile& file() { return file_; }

    // Reads the record (a damaged file is set aside, mended values are logged and the file as
    // it was kept aside too), dates a new record to today and ends a streak whose next day
    // passed without a win; saves when any of that changed a file there was. A new record is
    // written with its first win.
    void Load(int today);
    bool Save();

    DayState StateOf(int day, int today) const;
    // The streak as it stands today: ended once a day after its last passed without a win.
    int StreakOn(int today) const;
    // Whether the day's puzzle may be played today: it is today's.
    static bool CanPlay(int day, int today);
    static int CoinsFor(int day);
    static bool IsSunday(int day);

    // Records a win of day's puzzle, as of today. Counted (and to be saved) only when the day
    // has come, is not won yet, is not before the latest day won and is at most a day old (a
    // puzzle started before midnight and won after it).
    Win RecordWin(int day, int today);

private:
    SaveFile file_;
    DailyData data_;
};

}  // namespace Game
