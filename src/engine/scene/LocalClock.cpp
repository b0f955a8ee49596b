#include "engine/scene/LocalClock.h"

#include <cmath>
#include <cstdio>
#include <mutex>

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

double GameTime() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->time() : 0.0;
}

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

// A constant, so that FromCivil gives the same numbers in the static initialisers of other files.
constexpr std::int64_t kEpoch2000 = DaysFromCivil(2000, 1, 1);

}  // namespace

void LocalClock::Set(double secondsSince2000) {
    std::lock_guard lock(State().mutex);
    State().base = secondsSince2000;
    State().baseGameTime = GameTime();
}

double LocalClock::Now() {
    const double game = GameTime();
    std::lock_guard lock(State().mutex);
    return State().base + (game - State().baseGameTime);
}

double LocalClock::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpoch2000;
    return static_cast<double>(days) * 86400.0 + hour * 3600.0 + minute * 60.0 + second;
}

std::optional<double> LocalClock::ParseIso(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char sep = 0;
    char tail = 0;
    const std::string str(text);
    const int n = std::sscanf(str.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%c", &y, &mo, &d, &sep, &h, &mi,
                              &s, &tail);
    const bool dateOnly = n == 3;
    const bool withMinutes = (n == 6 || n == 7) && (sep == 'T' || sep == ' ');
    if (!dateOnly && !withMinutes) {
        return std::nullopt;
    }
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 ||
        s > 59) {
        return std::nullopt;
    }
    int cy = 0;
    unsigned cm = 0, cd = 0;
    CivilFromDays(DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)), cy, cm,
                  cd);
    if (cy != y || static_cast<int>(cm) != mo || static_cast<int>(cd) != d) {
        return std::nullopt;  // 2026-02-30 and the like
    }
    return FromCivil(y, mo, d, h, mi, s);
}

std::string LocalClock::FormatIso(double secondsSince2000) {
    const double whole = std::floor(secondsSince2000);
    const auto total = static_cast<std::int64_t>(whole);
    std::int64_t days = total / 86400;
    std::int64_t rest = total % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    int y = 0;
    unsigned m = 0, d = 0;
    CivilFromDays(days + kEpoch2000, y, m, d);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", y, m, d,
                  static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                  static_cast<int>(rest % 60));
    return buffer;
}

}  // namespace Engine
