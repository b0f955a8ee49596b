#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// A date of the proleptic Gregorian calendar, for calendars a game keeps (a puzzle a day, a
// streak of days): its day count from 2000-01-01, its weekday and its ISO text.
struct CivilDate {
    int year = 2000;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the month's length

    // 2000-01-01 is day 0; negative before it.
    static CivilDate FromDaysSince2000(std::int64_t days);
    std::int64_t DaysSince2000() const;

    // Monday 0 to Sunday 6.
    int Weekday() const;
    // Days in the date's month.
    int DaysInMonth() const;
    // The date as one number, yyyymmdd.
    int Number() const { return year * 10000 + month * 100 + day; }

    // "2026-12-22", exactly so: four digits of year, two of month and day, a real date.
    static std::optional<CivilDate> ParseIso(std::string_view text);
    std::string Iso() const;

    bool operator==(const CivilDate&) const = default;
};

}  // namespace Engine
