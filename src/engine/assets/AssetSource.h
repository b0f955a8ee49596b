#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Engine {

// The raw input of one asset: its name, where it came from (for messages), its bytes, and a
// way to read a companion file beside it (a sprite's ".meta").
struct AssetSource {
    std::string name;
    std::string path;
    std::string bytes;
    std::function<std::optional<std::string>(const std::string& suffix)> companion;
};

}  // namespace Engine
