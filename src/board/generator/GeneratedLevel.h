#pragma once

#include <cstdint>
#include <string>

#include "board/generator/LevelPlan.h"
#include "board/level/Level.h"

namespace Game {

// A level the generator made, with how it came about and how hard it is.
struct GeneratedLevel {
    Level level;
    LevelPlan plan;
    std::string board;        // the picture's name, or the outline's kind
    bool planned = false;     // cut into the plan's own number of pieces
    std::int64_t nodes = 0;   // search effort of the uniqueness check
    std::int64_t effort = 0;  // placements a piece-by-piece search tries
    int openPieces = 0;       // pieces that fit the empty board in more than one place
    double placementsPerPiece = 0;
};

}  // namespace Game
