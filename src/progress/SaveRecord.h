#pragma once

#include <string_view>

#include "progress/FlatRecord.h"
#include "progress/GameData.h"
#include "progress/TimeTools.h"

namespace Game {

// Reads the player record from the text of a save file field by field (see FlatRecord): one
// damaged value costs that value only.
class SaveRecord {
public:
    using Mend = FlatRecord::Mend;
    using Result = FlatRecord::Result<GameData>;

    // The sound ranges: coins leave room for every reward to be added without overflow, day
    // numbers are the calendar's own (TimeTools::kMaxDay, which the day check never goes
    // beyond; the next sign-in may be due the day after), and there are seven days in a
    // calendar.
    static constexpr int kMaxCoin = 1'000'000'000;
    static constexpr int kMaxLevel = 1'000'000;
    static constexpr int kMaxDay = TimeTools::kMaxDay;
    static constexpr int kDaysInCalendar = 7;

    static Result Read(std::string_view text);
};

}  // namespace Game
