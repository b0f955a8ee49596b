/*
 * Turns the local clock's seconds into int counts, held at the ends of int because casting a
 * double beyond them is undefined.
 */
#include "progress/TimeTools.h"

#include <cmath>
#include <limits>

#include "engine/scene/LocalClock.h"

namespace Game {
namespace {

int TruncateToInt(double value) {
    const double truncated = std::trunc(value);
    if (truncated >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (truncated <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(truncated);
}

}  // namespace

int TimeTools::GetDateDays() {
    // At 129,600 seconds the quotient 1.5 truncates to 1, which gives day 2.
    const int days = TruncateToInt(Engine::LocalClock::Now() / 86400.0);
    // Adding one to the largest int would overflow.
    return days == std::numeric_limits<int>::max() ? days : days + 1;
}

int TimeTools::GetDateSeconds() {
    return TruncateToInt(Engine::LocalClock::Now());
}

}  // namespace Game
