#pragma once

#include <string>

namespace Game {

// The daily puzzle's dates as the player reads them, in the display language: "Dec 22" and
// "December 2026" in English, "12月22日" and "2026年12月" in Chinese. Days are TimeTools' day
// numbers.
class DailyDates {
public:
    DailyDates() = delete;

    static std::string DayText(int day);
    static std::string MonthText(int year, int month);
    // "Mon" to "Sun" for weekday 0 (Monday) to 6.
    static std::string WeekdayText(int weekday);
};

}  // namespace Game
