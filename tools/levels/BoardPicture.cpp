/*
 * Draws a board as text, one character for each grid cell, with the highest row on the first line.
 * Board cells are marked first and placed pieces then overwrite them, so a dot left in the picture
 * is an uncovered cell.
 */
#include "levels/BoardPicture.h"

#include <algorithm>
#include <climits>
#include <map>

namespace Game {

// 10 becomes 'a' and 35 becomes 'z'; 0, negative ids and those from 36 up share '#'.
char BoardPicture::IdChar(int id) {
    if (id >= 1 && id <= 9) {
        return static_cast<char>('0' + id);
    }
    if (id >= 10 && id <= 35) {
        return static_cast<char>('a' + id - 10);
    }
    return '#';
}

std::string BoardPicture::Draw(const Level& level, const std::vector<Placement>& placements) {
    if (level.boardCells.empty()) {
        return "";
    }
    std::map<GridCoord, char> marks;
    int minRow = INT_MAX, maxRow = INT_MIN, minCol = INT_MAX, maxCol = INT_MIN;
    for (const GridCell& c : level.boardCells) {
        marks[c.coord] = '.';
        minRow = std::min(minRow, c.coord.row);
        maxRow = std::max(maxRow, c.coord.row);
        minCol = std::min(minCol, c.coord.col);
        maxCol = std::max(maxCol, c.coord.col);
    }
    for (const Placement& p : placements) {
        for (GridCoord c : p.cells) {
            // The bounds come from the board alone, so a piece cell beyond them is not drawn.
            marks[c] = IdChar(level.pieces[p.piece].id);
        }
    }
    std::string out;
    for (int row = maxRow; row >= minRow; --row) {
        std::string line;
        for (int col = minCol; col <= maxCol; ++col) {
            auto it = marks.find(GridCoord(row, col));
            line += it == marks.end() ? ' ' : it->second;
        }
        // For a line of spaces the search gives npos, and npos + 1 is 0, so the whole line is
        // erased.
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    }
    return out;
}

}  // namespace Game
