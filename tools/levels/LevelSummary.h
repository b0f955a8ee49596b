#pragma once

#include <cstdint>
#include <string>

namespace Game {

// One level as the tables, the set rules and the level map see it.
struct LevelSummary {
    int number = 0;
    bool hard = false;
    bool picture = false;  // the board is a picture of the library
    std::string board;     // the picture's name; "(kind)" for an outline, "outline" when unknown
    int real = 0;
    int decoys = 0;
    int cells = 0;
    int rows = 0;
    int cols = 0;
    std::string sizes;  // the real pieces' sizes, "3-5"
    double placementsPerPiece = 0;
    std::int64_t effort = 0;
    std::int64_t nodes = 0;
    int openPieces = 0;
};

}  // namespace Game
