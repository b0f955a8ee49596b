#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "progress/DailyData.h"

namespace Game {

// daily.json: one JSON object, dates written as "2026-12-22":
//   {"streak":3,"last":"2026-12-22","since":"2026-12-01","won":["2026-12-20",...]}
// Read field by field like the save file: a damaged value costs that value only and is named
// in the result, a text that is no object at all is no record. Bounded: the file's size, the
// dates kept (the newest kMaxWon), a streak no longer than the days won.
class DailyRecord {
public:
    struct Mend {
        std::string field;
        std::string what;
    };
    struct Result {
        std::optional<DailyData> data;
        std::string problem;  // why there is none
        std::vector<Mend> mends;
    };

    // Ten years of days.
    static constexpr std::size_t kMaxWon = 3660;
    static constexpr std::size_t kMaxBytes = 64 * 1024;

    static Result Read(std::string_view text);
    // The text of the record, compact, the newest kMaxWon days won.
    static std::string Write(const DailyData& data);

    // "2026-12-22" for a day number, and back (none for anything else).
    static std::string DateOf(int day);
    static std::optional<int> DayOf(std::string_view date);
};

}  // namespace Game
