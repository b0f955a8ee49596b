#pragma once

#include <set>

namespace Game {

// The player's daily puzzles: the days won and the streak of days won one after the other.
// Days are the calendar's day numbers (TimeTools: 2000-01-01 is day 1). Kept in its own file
// beside the save ("daily.json"), so the save file keeps its nine keys.
struct DailyData {
    // Days won in a row, ending with streakEnd.
    int streak = 0;
    // The day whose win made the streak last grow; 0 before any.
    int streakEnd = 0;
    // The first day this record knew: earlier days of a calendar are neither won nor missed.
    int since = 0;
    std::set<int> won;
};

}  // namespace Game
