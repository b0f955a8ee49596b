#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/level/Level.h"

namespace Game {

// The outcome of reading a level: the level, or none and one message per problem found. Every
// message begins with the level's name.
struct LevelReadResult {
    std::optional<Level> level;
    std::vector<std::string> errors;

    bool ok() const { return level.has_value(); }
};

}  // namespace Game
