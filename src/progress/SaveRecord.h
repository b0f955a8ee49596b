#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "progress/GameData.h"
#include "progress/TimeTools.h"

namespace Game {

// Reads the player record from the text of a save file field by field, so that one damaged
// value costs that value only. The text must be one JSON object as a whole (a NUL byte inside
// it, say, makes it no record at all). A value of the wrong type leaves its field at the new
// record's value; a number outside the field's sound range is brought to the nearest end of it.
// Either way the field is named in the result, so the caller can log it and save the mended
// record; keys that name no field are ignored and missing keys keep the new record's values.
class SaveRecord {
public:
    struct Mend {
        std::string field;
        std::string what;  // what was wrong and what the field holds now
        bool mistyped = false;
    };
    struct Result {
        std::optional<GameData> data;  // none when the text is no record at all
        std::string problem;           // why, then
        std::vector<Mend> mends;

        bool HasMistypedField() const;
    };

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
