/*
 * Parses the level files in the folder one by one and keeps the number, raw text and cell count of
 * the biggest board.
 */
#include "LargestLevel.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "board/level/LevelFile.h"

namespace Bench {

const LargestLevel& LargestLevel::Get() {
    static const LargestLevel largest = [] {
        LargestLevel best;
        for (const auto& item : std::filesystem::directory_iterator(FACETS_LEVELS_DIR)) {
            const std::string name = item.path().stem().string();
            if (name.rfind("level_", 0) != 0) {
                continue;
            }
            std::ifstream in(item.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            const Game::LevelReadResult read = Game::LevelFile::Read(name, text.str());
            // Strictly greater, so among equal boards the first one met stays, and
            // directory_iterator promises no order.
            if (read.ok() && read.level->boardCells.size() > best.cells) {
                // Skips the six characters of "level_": "level_120" gives 120. std::stoi throws if
                // no number follows.
                best = {std::stoi(name.substr(6)), text.str(), read.level->boardCells.size()};
            }
        }
        std::cerr << "largest shipped board: level " << best.number << ", " << best.cells
                  << " cells\n";
        return best;
    }();
    return largest;
}

}  // namespace Bench
