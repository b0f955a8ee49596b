#pragma once

#include <string>

namespace Game {

// One level file's text and the level number its name gives.
struct LevelText {
    int number = 0;
    std::string name;  // the asset name, "level_12"
    std::string text;
};

}  // namespace Game
