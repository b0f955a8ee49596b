#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/level/Placement.h"

namespace Game {

// The result of checking one level against the shipping rules.
struct LevelReport {
    std::string name;
    int realPieces = 0;
    int decoys = 0;
    int cells = 0;
    int rows = 0;
    int cols = 0;
    std::int64_t fillings = 0;      // distinct fillings, counted up to 2
    std::int64_t nodes = 0;         // search effort of the count
    std::int64_t effort = 0;        // placements a piece-by-piece search tries: a player's effort
    double placementsPerPiece = 0;  // mean translations of a real piece onto the empty board
    std::vector<Placement> solution;
    std::vector<std::string> problems;

    bool ok() const { return problems.empty(); }
};

}  // namespace Game
