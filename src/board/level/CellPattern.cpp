/*
 * Compares cell sets by shape, tests whether they hang together and measures their extent,
 * whatever order the cells come in. SameShape compares normal forms; IsConnected floods from the
 * first cell through the neighbours TriangleGrid gives; the two spans share one overflow-proof
 * count.
 */
#include "board/level/CellPattern.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>

#include "board/level/TriangleGrid.h"

namespace Game {
namespace {

// Cells from low to high, counted wide: the ends of 32-bit coordinates are 2^32 apart. A span
// that does not fit an int is reported as the largest int.
int Span(std::int32_t low, std::int32_t high) {
    const std::int64_t span = static_cast<std::int64_t>(high) - low + 1;
    return static_cast<int>(std::min<std::int64_t>(span, std::numeric_limits<int>::max()));
}

}  // namespace

std::vector<GridCell> CellPattern::Normalize(const std::vector<GridCell>& cells) {
    std::vector<GridCell> result = cells;
    std::sort(result.begin(), result.end());
    if (!result.empty()) {
        // Taken as a copy because the loop also moves the front cell: a reference would read (0,
        // 0) after the first step and leave the other cells unmoved.
        const GridCoord first = result.front().coord;
        for (GridCell& cell : result) {
            cell.coord = cell.coord - first;
        }
    }
    return result;
}

bool CellPattern::SameShape(const std::vector<GridCell>& a, const std::vector<GridCell>& b) {
    return a.size() == b.size() && Normalize(a) == Normalize(b);
}

bool CellPattern::IsConnected(const std::vector<GridCell>& cells) {
    if (cells.empty()) {
        return false;
    }
    // emplace keeps the first index of a repeated coordinate, so cell 0 is always found under its
    // own index and later repeats are never visited.
    std::map<GridCoord, std::size_t> index;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        index.emplace(cells[i].coord, i);
    }
    std::vector<bool> seen(cells.size(), false);
    std::vector<std::size_t> stack = {0};
    seen[0] = true;
    std::size_t reached = 1;
    while (!stack.empty()) {
        const std::size_t i = stack.back();
        stack.pop_back();
        for (GridCoord n : TriangleGrid::EdgeNeighbours(cells[i])) {
            auto it = index.find(n);
            if (it != index.end() && !seen[it->second]) {
                // Marked when pushed, not when popped, so a cell next to several reached ones is
                // counted and stacked once.
                seen[it->second] = true;
                ++reached;
                stack.push_back(it->second);
            }
        }
    }
    // Repeated coordinates count once.
    return reached == index.size();
}

int CellPattern::RowSpan(const std::vector<GridCell>& cells) {
    if (cells.empty()) {
        return 0;
    }
    // For an empty range both iterators would be the end and could not be dereferenced, hence the
    // early return.
    auto [low, high] = std::minmax_element(
        cells.begin(), cells.end(),
        [](const GridCell& a, const GridCell& b) { return a.coord.row < b.coord.row; });
    return Span(low->coord.row, high->coord.row);
}

int CellPattern::ColSpan(const std::vector<GridCell>& cells) {
    if (cells.empty()) {
        return 0;
    }
    auto [low, high] = std::minmax_element(
        cells.begin(), cells.end(),
        [](const GridCell& a, const GridCell& b) { return a.coord.col < b.coord.col; });
    return Span(low->coord.col, high->coord.col);
}

}  // namespace Game
