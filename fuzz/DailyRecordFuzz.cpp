// Any text read as the daily puzzles' record: a record, mended field by field, or no record and
// why.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "progress/DailyRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Game::DailyRecord::Result result = Game::DailyRecord::Read(text);
    // A record keeps its bounds whatever the text held: no more days than the bound, a streak
    // no longer than the days won and ending on one of them, and it writes and reads back.
    if (result.data) {
        const Game::DailyData& d = *result.data;
        if (d.won.size() > Game::DailyRecord::kMaxWon || d.streak < 0 ||
            static_cast<std::size_t>(d.streak) > d.won.size() ||
            (d.streak > 0 && d.won.count(d.streakEnd) == 0)) {
            __builtin_trap();
        }
        const Game::DailyRecord::Result again =
            Game::DailyRecord::Read(Game::DailyRecord::Write(d));
        if (!again.data || !again.mends.empty() || again.data->won != d.won ||
            again.data->streak != d.streak) {
            __builtin_trap();
        }
    }
    return 0;
}
