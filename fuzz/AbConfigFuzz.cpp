// Any text read as the bundle configuration: a configuration within its bounds, or why not.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "screens/AbConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Game::AbConfig config;
    std::string error;
    if (Game::AbConfig::Read(text, config, error) &&
        (config.abNames.size() > Game::AbConfig::kMaxNames ||
         config.cacheAbNames.size() > Game::AbConfig::kMaxNames)) {
        __builtin_trap();
    }
    return 0;
}
