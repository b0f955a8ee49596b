/*
 * Checks how the local wall clock becomes a day number and a second number. Both count from the
 * start of 2000, where the day is 1 and the second is 0. A table of clock values covers the
 * ordinary dates, the rounding before 2000 and the ends of the int range, and a second test moves
 * the clock on between two reads.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/scene/LocalClock.h"
#include "progress/TimeTools.h"
#include "support/TestRuntime.h"

using Engine::LocalClock;
using Game::TimeTools;

TEST(TimeTools, DayAndSecondNumbersOnTheLocalWallClock) {
    struct Case {
        const char* name;
        double clock;
        int days;
        int seconds;
    };
    // The day is the second count divided by 86400, cut towards zero, plus 1: 851248800 s gives
    // 9852 + 1 = 9853. The last two rows show that the day comes from the unclamped count, since
    // INT_MAX seconds would reach only day 24856.
    const Case cases[] = {
        {"start of 2000", LocalClock::FromCivil(2000, 1, 1), 1, 0},
        {"last second of day 1", LocalClock::FromCivil(2000, 1, 1, 23, 59, 59), 1, 86399},
        {"next midnight", LocalClock::FromCivil(2000, 1, 2), 2, 86400},
        {"leap day", LocalClock::FromCivil(2000, 2, 29, 12), 60, 59 * 86400 + 12 * 3600},
        {"2026", LocalClock::FromCivil(2026, 12, 22, 10), 9853, 851248800},
        // Truncation towards zero: all of 1999-12-31 after midnight is still day 1.
        {"just after midnight of 1999-12-31", LocalClock::FromCivil(1999, 12, 31, 0, 0, 1), 1,
         -86399},
        {"midnight of 1999-12-31", LocalClock::FromCivil(1999, 12, 31), 0, -86400},
        {"noon of 1999-12-30", LocalClock::FromCivil(1999, 12, 30, 12), 0, -129600},
        {"1999-12-29 23:59:59", LocalClock::FromCivil(1999, 12, 29, 23, 59, 59), -1, -172801},
        {"beyond the 32-bit seconds", LocalClock::FromCivil(2100, 1, 1), 36526, INT_MAX},
        {"before the 32-bit seconds", LocalClock::FromCivil(1900, 1, 1), -36523, INT_MIN},
    };
    Testing::TestRuntime rt;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalClock::Set(c.clock);
        EXPECT_EQ(TimeTools::GetDateDays(), c.days);
        EXPECT_EQ(TimeTools::GetDateSeconds(), c.seconds);
    }
}

TEST(TimeTools, ReadsTheClockOnEveryCall) {
    Testing::TestRuntime rt;
    // One second before midnight, so a single step must raise both numbers; a cached day would
    // show here.
    LocalClock::Set(LocalClock::FromCivil(2026, 3, 9, 23, 59, 59));
    const int day = TimeTools::GetDateDays();
    const int second = TimeTools::GetDateSeconds();
    rt.StepSeconds(1.0);
    EXPECT_EQ(TimeTools::GetDateDays(), day + 1);
    EXPECT_EQ(TimeTools::GetDateSeconds(), second + 1);
}
