// The sign-in calendar under clocks that are wrong, jump or reach the ends of the record's
// dates: starts on one folder, one after the other, each at its clock. No clock makes a second
// start of a day pay, and a clock that was ahead and is put right offers a sign-in again by the
// next day.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "ProgressRun.h"
#include "engine/core/Record.h"
#include "engine/scene/LocalClock.h"
#include "progress/GameManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using Engine::LocalClock;

namespace {

// The last day the record's dates reach (4737-11-27).
constexpr int kLastDay = 1'000'000;

double Day(int dayNumber) {
    // Ten in the morning of that day.
    return LocalClock::FromCivil(2000, 1, 1, 10) + (dayNumber - 1) * 86400.0;
}

struct Start {
    const char* when;
    double clock;
    bool offered;  // a sign-in is offered at this start (and then made)
};

struct Scenario {
    const char* name;
    std::vector<Start> starts;
};

std::vector<Scenario> Scenarios() {
    // Made here, not before main: the clock's arithmetic is set up by then.
    const int kToday = static_cast<int>(LocalClock::FromCivil(2026, 3, 10) / 86400) + 1;
    const double today = Day(kToday);
    const double tomorrow = Day(kToday + 1);
    return {
        {"ahead then right",
         {{"today", today, true},
          {"set ahead to 2030", LocalClock::FromCivil(2030, 6, 1, 10), true},
          {"put right", today, false},
          {"the next day", tomorrow, true}}},
        {"a clock in 9999",
         {{"today", today, true},
          {"9999", LocalClock::FromCivil(9999, 12, 31, 10), false},
          {"put right", today, false},
          {"the next day", tomorrow, true}}},
        {"a clock in 1900",
         {{"today", today, true},
          {"1900", LocalClock::FromCivil(1900, 1, 1, 10), false},
          {"put right", today, false},
          {"the next day", tomorrow, true}}},
        {"the day bounds",
         {{"the last day of the record", Day(kLastDay), true},
          {"the day after it", Day(kLastDay + 1), false},
          {"day 1, 2000-01-01", Day(1), false},
          {"day 2", Day(2), true},
          {"day 0, just before 1999-12-31 00:00", LocalClock::FromCivil(1999, 12, 30, 23, 59, 59),
           false},
          {"day 3", Day(3), true}}},
        {"back by a day",
         {{"today", today, true},
          {"yesterday", Day(kToday - 1), false},
          {"today again, the day after", today, true},
          {"tomorrow", tomorrow, true}}},
        {"a new record ahead, then right",
         {{"a first start in 2030", LocalClock::FromCivil(2030, 1, 1, 10), true},
          {"put right", today, false},
          {"the next day", tomorrow, true}}},
    };
}

}  // namespace

TEST(Clock, TheCalendarUnderClocksThatJump) {
    for (const Scenario& scenario : Scenarios()) {
        Testing::TempDir dir;
        Testing::LogCapture log;
        for (const Start& start : scenario.starts) {
            SCOPED_TRACE(fmt::format("{}: {}", scenario.name, start.when));
            for (int again = 0; again < 2; ++again) {
                Testing::ProgressRun run(dir.str(), start.clock);
                run.Load();
                Game::GameManager& gm = run.manager();
                ASSERT_TRUE(gm.IsLoaded());
                const bool offered = gm.CheckTodayCanSignIn();
                // A second start at the same clock never pays again.
                EXPECT_EQ(offered, again == 0 && start.offered)
                    << (again ? "the second start of the day" : "the first start");
                if (offered) {
                    gm.SignInToday();
                }
                EXPECT_GE(gm.GD().SignInDays, gm.GD().LoginDate);
                EXPECT_LE(gm.GD().SignInDays, gm.GD().LoginDate + 1);
            }
        }
        EXPECT_TRUE(log.errors().empty()) << log.errors().front();
        EXPECT_TRUE(log.Lines(Engine::LogLevel::Warning).empty())
            << "the record never holds a date that its reader mends";
    }
}

// The level select's video coins taken with the clock ahead: once the clock is right, they count
// from now rather than from a time years away.
TEST(Clock, AVideoRewardTakenAheadCountsFromNow) {
    const double today = LocalClock::FromCivil(2026, 3, 10, 10);
    const int now = static_cast<int>(today);
    struct Case {
        const char* what;
        int videoTime;
        int expected;
    };
    const Case cases[] = {
        {"taken in 2030", static_cast<int>(LocalClock::FromCivil(2030, 1, 1)), now},
        {"taken with the clock beyond 2038", std::numeric_limits<int>::max(), now},
        {"taken an hour ago", now - 3600, now - 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Testing::TempDir dir;
        Game::GameData data;
        data.VideoTime = c.videoTime;
        dir.Write("gd.json", Engine::Record::ToJson(data));
        Testing::ProgressRun run(dir.str(), today);
        run.Load();
        EXPECT_EQ(run.manager().GD().VideoTime, c.expected);
        EXPECT_NE(Testing::ReadFile(dir.str() + "/gd.json")
                      .find("\"VideoTime\":" + std::to_string(c.expected)),
                  std::string::npos);
    }
}
