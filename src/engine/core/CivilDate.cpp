/*
 * Converts dates to day counts and back with integer arithmetic on 400-year eras of 146097 days.
 * Both directions count years from March, which puts the leap day last in the year. The other
 * calculations build on this pair: weekday and month length come from day counts, and ParseIso
 * finds impossible dates by converting there and back.
 */
#include "engine/core/CivilDate.h"

#include <cstdio>

namespace Engine {
namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February belong to the year before: 2000-01-01 is counted in 1999.
    y -= m <= 2;
    // Division truncates toward zero, so the shift by 399 makes it round down: year -1 falls in
    // era -1, as year 399 of it.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

CivilDate CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out leap days, so the era's last day, 146096, gives year 399 and not
    // 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    CivilDate date;
    date.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    date.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    date.year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (date.month <= 2));
    return date;
}

// A constant, so that dates come out right in the static initialisers of other files too.
constexpr std::int64_t kEpoch2000 = DaysFromCivil(2000, 1, 1);

bool Digits(std::string_view text) {
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

int DecimalOf(std::string_view digits) {
    int n = 0;
    for (const char c : digits) {
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

CivilDate CivilDate::FromDaysSince2000(std::int64_t days) {
    return CivilFromDays(days + kEpoch2000);
}

std::int64_t CivilDate::DaysSince2000() const {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
           kEpoch2000;
}

int CivilDate::Weekday() const {
    // 2000-01-01 was a Saturday.
    const std::int64_t w = (DaysSince2000() + 5) % 7;
    // The remainder can be negative before the epoch: day -6 gives -1, turned into 6, a Sunday.
    return static_cast<int>(w < 0 ? w + 7 : w);
}

int CivilDate::DaysInMonth() const {
    CivilDate first = *this;
    first.day = 1;
    CivilDate next = first;
    next.month = month == 12 ? 1 : month + 1;
    next.year = month == 12 ? year + 1 : year;
    return static_cast<int>(next.DaysSince2000() - first.DaysSince2000());
}

std::optional<CivilDate> CivilDate::ParseIso(std::string_view text) {
    // The size is tested first, so the fixed positions that follow exist.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !Digits(text.substr(0, 4)) ||
        !Digits(text.substr(5, 2)) || !Digits(text.substr(8, 2))) {
        return std::nullopt;
    }
    CivilDate date{DecimalOf(text.substr(0, 4)), DecimalOf(text.substr(5, 2)),
                   DecimalOf(text.substr(8, 2))};
    // 2025-02-29 comes back as 2025-03-01 and is refused.
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31 ||
        FromDaysSince2000(date.DaysSince2000()) != date) {
        return std::nullopt;  // 2026-02-30 and the like
    }
    return date;
}

std::string CivilDate::Iso() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
    return buffer;
}

}  // namespace Engine
