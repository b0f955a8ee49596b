/*
 * Formats level summaries as fixed-width text. Levels prints each summary as one row, while Climb
 * condenses them into runs of twenty and then counts the boards over the whole list. Rows follow
 * the order of the input; neither method sorts it.
 */
#include "levels/LevelTables.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace Game {

namespace {

// Takes the values by copy, so sorting leaves the caller's order alone. An even count gives the
// upper of the two middle values: 3, 5, 8, 20 gives 8. No values give 0 for the number types used
// here.
template <class T>
T MedianOf(std::vector<T> values) {
    if (values.empty()) {
        return T{};
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

std::string LevelTables::Levels(const std::vector<LevelSummary>& levels) {
    std::string out =
        "level  hard  board           real  decoys  cells  rows x cols  sizes  place/piece  "
        "effort  open  nodes\n";
    for (const LevelSummary& l : levels) {
        // The widths follow the header above and have to change with it. They are minimums: a
        // board name longer than 14 characters is not cut but pushes the rest of its row to the
        // right.
        out += fmt::format(
            "{:5}  {:4}  {:14}  {:4}  {:6}  {:5}  {:4} x {:<4}  {:5}  {:11.2f}  "
            "{:6}  {:4}  {:5}\n",
            l.number, l.hard ? "yes" : "", l.board, l.real, l.decoys, l.cells, l.rows, l.cols,
            l.sizes, l.placementsPerPiece, l.effort, l.openPieces, l.nodes);
    }
    return out;
}

std::string LevelTables::Climb(const std::vector<LevelSummary>& levels) {
    std::string out =
        "The climb in runs of twenty levels:\n"
        "levels    pictures  real  decoys  cells  effort  open  hard effort  hard open\n";
    // Runs are cut by position in the list, not by level number; the label shows the numbers at
    // both ends. 45 levels give runs of 20, 20 and 5, and the means of the last are divided by 5.
    for (std::size_t from = 0; from < levels.size(); from += 20) {
        const std::size_t to = std::min(levels.size(), from + 20);
        int pictures = 0;
        double real = 0, decoys = 0, cells = 0;
        std::vector<std::int64_t> effort, hardEffort;
        std::vector<int> open, hardOpen;
        for (std::size_t i = from; i < to; ++i) {
            const LevelSummary& l = levels[i];
            pictures += l.picture ? 1 : 0;
            real += l.real;
            decoys += l.decoys;
            cells += l.cells;
            (l.hard ? hardEffort : effort).push_back(l.effort);
            (l.hard ? hardOpen : open).push_back(l.openPieces);
        }
        const double n = static_cast<double>(to - from);
        out += fmt::format("{:>7}  {:>8}  {:4.1f}  {:6.1f}  {:5.1f}  {:6}  {:4}  {:>11}  {:>9}\n",
                           fmt::format("{}-{}", levels[from].number, levels[to - 1].number),
                           fmt::format("{}/{}", pictures, to - from), real / n, decoys / n,
                           cells / n, MedianOf(effort), MedianOf(open),
                           hardEffort.empty() ? "-" : fmt::format("{}", MedianOf(hardEffort)),
                           hardOpen.empty() ? "-" : fmt::format("{}", MedianOf(hardOpen)));
    }
    out +=
        "(effort and open: medians of the levels that are not hard; open: pieces that fit the "
        "empty board in more than one place)\n";
    // The map puts the boards in the order of their names.
    std::map<std::string, int> boards;
    for (const LevelSummary& l : levels) {
        ++boards[l.board];
    }
    out += "\nboards:";
    for (const auto& [board, count] : boards) {
        out += fmt::format(" {} {},", board, count);
    }
    // Replaces the comma after the last board, or the colon when there are no levels, with the
    // line end.
    out.back() = '\n';
    return out;
}

}  // namespace Game
