/*
 * Checks CivilDate's conversions between ISO text, day counts, weekdays and plain numbers, mostly
 * by going there and back, and that malformed or impossible dates are refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/CivilDate.h"

namespace {

using Engine::CivilDate;

TEST(CivilDate, CountsDaysFrom2000AcrossLeapYearsAndBack) {
    // Day 0 is 2000-01-01 and earlier days are negative. February 29 of 2000 is day 31 + 28 = 59,
    // which makes March 1 day 60.
    const struct {
        const char* iso;
        std::int64_t days;
        int weekday;  // Monday 0
    } cases[] = {
        {"2000-01-01", 0, 5},     {"1999-12-31", -1, 4},     {"2000-02-29", 59, 1},
        {"2000-03-01", 60, 2},    {"2026-12-21", 9851, 0},   {"2026-12-27", 9857, 6},
        {"2100-03-01", 36584, 0}, {"1970-01-01", -10957, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iso);
        const std::optional<CivilDate> date = CivilDate::ParseIso(c.iso);
        ASSERT_TRUE(date);
        EXPECT_EQ(date->DaysSince2000(), c.days);
        EXPECT_EQ(CivilDate::FromDaysSince2000(c.days), *date);
        EXPECT_EQ(date->Weekday(), c.weekday);
        EXPECT_EQ(date->Iso(), c.iso);
    }
}

TEST(CivilDate, KnowsTheLengthOfEveryMonthAndTheDateAsOneNumber) {
    EXPECT_EQ((CivilDate{2026, 2, 1}.DaysInMonth()), 28);
    EXPECT_EQ((CivilDate{2028, 2, 10}.DaysInMonth()), 29);
    // A century year is a leap year only when 400 divides it, so 2100 has none.
    EXPECT_EQ((CivilDate{2100, 2, 1}.DaysInMonth()), 28);
    EXPECT_EQ((CivilDate{2026, 12, 31}.DaysInMonth()), 31);
    EXPECT_EQ((CivilDate{2026, 4, 5}.DaysInMonth()), 30);
    // 2026 * 10000 + 12 * 100 + 22.
    EXPECT_EQ((CivilDate{2026, 12, 22}.Number()), 20261222);
}

TEST(CivilDate, ReadsOnlyRealDatesWrittenInFull) {
    // The first three have the right shape but name no real day; the others break the form
    // YYYY-MM-DD.
    for (const char* text : {"2026-02-30", "2026-13-01", "2026-00-10", "2026-1-5", "26-01-05",
                             "2026-01-05T10:00", "2026/01/05", "", "20a6-01-05", "2026-01-0x"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(CivilDate::ParseIso(text));
    }
}

}  // namespace
