/*
 * Builds localized date strings by looking up a month or weekday name by its number and, for
 * dates, putting it into a translated pattern.
 */
#include "screens/DailyDates.h"

#include "engine/core/CivilDate.h"
#include "engine/ui/Localization.h"

namespace Game {

std::string DailyDates::DayText(int day) {
    // Day numbers start at 1 and the engine's count at 0, so day 1 is passed as 0.
    const Engine::CivilDate date = Engine::CivilDate::FromDaysSince2000(day - 1);
    return Engine::Localization::GetString(
        "daily.date", {Engine::Localization::GetString("month.short." + std::to_string(date.month)),
                       std::to_string(date.day)});
}

std::string DailyDates::MonthText(int year, int month) {
    return Engine::Localization::GetString(
        "daily.month",
        {Engine::Localization::GetString("month." + std::to_string(month)), std::to_string(year)});
}

std::string DailyDates::WeekdayText(int weekday) {
    // The keys run from 1 to 7: weekday 0 looks up "weekday.short.1".
    return Engine::Localization::GetString("weekday.short." + std::to_string(weekday + 1));
}

}  // namespace Game
