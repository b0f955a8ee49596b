#pragma once

#include <string>
#include <vector>

#include "board/level/Level.h"
#include "board/level/Placement.h"

namespace Game {

// A text picture of a board, top row first, one character per cell: the id of the piece on it
// (1-9, then a, b, c for 10 to 12), '.' for a free cell.
class BoardPicture {
public:
    BoardPicture() = delete;

    static std::string Draw(const Level& level, const std::vector<Placement>& placements);
    static char IdChar(int id);
};

}  // namespace Game
