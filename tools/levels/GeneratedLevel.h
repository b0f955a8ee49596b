#pragma once

#include <cstdint>
#include <string>

#include "board/Level.h"
#include "levels/LevelPlan.h"

namespace Game {

// A level the generator made, with how it came about.
struct GeneratedLevel {
    Level level;
    LevelPlan plan;
    std::string kind;  // the board outline's kind
    int boardsTried = 0;
    int cutsTried = 0;
    std::int64_t nodes = 0;   // search effort of the uniqueness check
    std::int64_t effort = 0;  // placements a piece-by-piece search tries
    double placementsPerPiece = 0;
};

}  // namespace Game
