/*
 * Tests one translation of a piece cell by cell and gives up at the first cell that does not fit.
 */
#include "board/level/PlacementRule.h"

#include <algorithm>

namespace Game {

std::optional<std::vector<int>> PlacementRule::Cover(
    const std::vector<GridCell>& board, const std::unordered_map<GridCoord, int>& index,
    const std::vector<GridCell>& piece, GridCoord offset) {
    std::vector<int> covered;
    covered.reserve(piece.size());
    for (const GridCell& cell : piece) {
        const auto at = index.find(cell.coord + offset);
        // The end test comes first because the other two read the found entry.
        if (at == index.end() ||
            board[static_cast<std::size_t>(at->second)].fliped != cell.fliped ||
            std::find(covered.begin(), covered.end(), at->second) != covered.end()) {
            return std::nullopt;
        }
        covered.push_back(at->second);
    }
    return covered;
}

}  // namespace Game
