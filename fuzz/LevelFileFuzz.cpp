// Any text read as a level: refused or interpreted, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "board/level/LevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Game::LevelFile::Read("level_fuzz", text);
    return 0;
}
