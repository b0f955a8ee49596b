// Any text read as a save file: a record, mended field by field, or no record and why.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "progress/SaveRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Game::SaveRecord::Result result = Game::SaveRecord::Read(text);
    // A record is always within the sound ranges, whatever the text held.
    if (result.data &&
        (result.data->Coin < 0 || result.data->Level < 1 || result.data->SignInProgress < 0 ||
         result.data->SignInProgress > Game::SaveRecord::kDaysInCalendar)) {
        __builtin_trap();
    }
    return 0;
}
