/*
 * Keeps a settable wall clock that advances with game time, and converts its seconds since 2000 to
 * and from civil dates and ISO text. Set stores a base together with the game time at that moment,
 * and Now adds the game time passed since. Both work on one state behind a mutex; the conversions
 * use no shared state.
 */
#include "engine/scene/LocalClock.h"

#include <cmath>
#include <cstdio>
#include <mutex>

#include "engine/core/CivilDate.h"
#include "engine/scene/Runtime.h"

namespace Engine {
namespace {

struct ClockState {
    std::mutex mutex;
    double base = 0.0;
    double baseGameTime = 0.0;
};

ClockState& State() {
    static ClockState state;
    return state;
}

// Without a current runtime game time counts as 0.
double GameTime() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->time() : 0.0;
}

}  // namespace

void LocalClock::Set(double secondsSince2000) {
    std::lock_guard lock(State().mutex);
    State().base = secondsSince2000;
    State().baseGameTime = GameTime();
}

double LocalClock::Now() {
    const double game = GameTime();
    std::lock_guard lock(State().mutex);
    // After Set(1000) at game time 20, game time 25 gives 1005.
    return State().base + (game - State().baseGameTime);
}

double LocalClock::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    const std::int64_t days = CivilDate{year, month, day}.DaysSince2000();
    return static_cast<double>(days) * 86400.0 + hour * 3600.0 + minute * 60.0 + second;
}

std::optional<double> LocalClock::ParseIso(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char sep = 0;
    char tail = 0;
    const std::string str(text);
    const int n = std::sscanf(str.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%c", &y, &mo, &d, &sep, &h, &mi,
                              &s, &tail);
    // n counts the fields read: 3 is a bare date, taken as midnight, 6 ends at the minutes and 7
    // at the seconds. A character after the seconds makes it 8, which is refused.
    const bool dateOnly = n == 3;
    const bool withMinutes = (n == 6 || n == 7) && (sep == 'T' || sep == ' ');
    if (!dateOnly && !withMinutes) {
        return std::nullopt;
    }
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 ||
        s > 59) {
        return std::nullopt;
    }
    const CivilDate date{y, mo, d};
    // The range test lets day 31 through in every month; a day the month lacks comes back from the
    // day count as another date.
    if (CivilDate::FromDaysSince2000(date.DaysSince2000()) != date) {
        return std::nullopt;  // 2026-02-30 and the like
    }
    return FromCivil(y, mo, d, h, mi, s);
}

std::string LocalClock::FormatIso(double secondsSince2000) {
    const double whole = std::floor(secondsSince2000);
    const auto total = static_cast<std::int64_t>(whole);
    std::int64_t days = total / 86400;
    std::int64_t rest = total % 86400;
    // Division truncates toward zero, so times before 2000 need a borrowed day: -1 gives day 0 and
    // rest -1, corrected to day -1 and 86399, which is 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    const CivilDate date = CivilDate::FromDaysSince2000(days);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", date.year, date.month,
                  date.day, static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                  static_cast<int>(rest % 60));
    return buffer;
}

}  // namespace Engine
