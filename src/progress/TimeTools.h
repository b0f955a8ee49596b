#pragma once

namespace Game {

// Calendar numbers on the local wall clock (Engine::LocalClock), read afresh on every call.
class TimeTools {
public:
    // Whole days since 2000-01-01 00:00, truncated towards zero, plus one: 2000-01-01 is day 1,
    // and any time on 1999-12-31 after midnight is day 1 too.
    static int GetDateDays();
    // Seconds since 2000-01-01 00:00, truncated towards zero and held to the 32-bit range.
    static int GetDateSeconds();
};

}  // namespace Game
