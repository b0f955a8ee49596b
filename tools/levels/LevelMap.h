#pragma once

#include <string>
#include <vector>

#include "board/level/GridCell.h"
#include "levels/PieceColours.h"

namespace Game {

// A sheet of boards for designers, drawn with cairo into a PNG file: one tile per board, every
// board at the same scale, its cells in the colours of the pieces on them and the pieces'
// outlines drawn, with two lines of text under it. Hard levels get a violet tile.
class LevelMap {
public:
    struct Tile {
        std::vector<GridCell> cells;
        std::vector<int> sets;  // per cell: the sprite set of the piece on it, 0 for none
        std::string title;
        std::string caption;
        bool hard = false;
    };

    // False, with the reason, when the file cannot be written.
    static bool Write(const std::vector<Tile>& tiles, const PieceColours& colours, int columns,
                      const std::string& path, std::string& error);
};

}  // namespace Game
