#pragma once

namespace Game {

// Calendar numbers on the local wall clock (Engine::LocalClock), read afresh on every call.
class TimeTools {
public:
    // The last day number the player record holds (4737-11-27). The calendar is dated only with
    // days from 1 to kMaxDay, and the save file's reader holds its dates to the same range: a
    // clock beyond it gives no day, as one before 2000 does, and so never a date that the next
    // start would read back as another day.
    static constexpr int kMaxDay = 1'000'000;
    // A day number the record can be dated with.
    static constexpr bool IsRecordDay(int day) { return day >= 1 && day <= kMaxDay; }

    // Whole days since 2000-01-01 00:00, truncated towards zero, plus one: 2000-01-01 is day 1,
    // and any time on 1999-12-31 after midnight is day 1 too.
    static int GetDateDays();
    // Seconds since 2000-01-01 00:00, truncated towards zero and held to the 32-bit range.
    static int GetDateSeconds();
};

}  // namespace Game
