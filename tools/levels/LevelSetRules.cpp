/*
 * Checks a run of levels as a whole and returns one line of text per broken rule. Check first
 * walks the summaries for pictures that come back too soon and counts the pictures for the share,
 * then hands the efforts and hard marks to Climb for spikes and flat peaks. The summaries must
 * come in rising level number, since the distance between two uses is a plain subtraction.
 */
#include "levels/LevelSetRules.h"

#include <fmt/format.h>

#include <cmath>
#include <map>

#include "board/level/LevelFile.h"

namespace Game {

std::vector<std::string> LevelSetRules::Check(const std::vector<LevelSummary>& levels,
                                              const Rules& rules) {
    std::vector<std::string> problems;
    // An empty run breaks no rule.
    if (levels.empty()) {
        return problems;
    }
    int pictures = 0;
    std::map<std::string, int> lastUse;
    for (const LevelSummary& l : levels) {
        if (!l.picture) {
            continue;
        }
        ++pictures;
        // An earlier entry stays in place, so the iterator still gives the previous use. With a
        // gap of 20, a picture on level 5 is reported on level 24 (19 apart) but not on level 25.
        auto [it, first] = lastUse.try_emplace(l.board, l.number);
        if (!first && l.number - it->second < rules.pictureGap) {
            problems.push_back(
                fmt::format("{}: picture \"{}\" again after {}, fewer than {} levels apart",
                            LevelFile::AssetName(l.number), l.board,
                            LevelFile::AssetName(it->second), rules.pictureGap));
        }
        // Measured from the latest use, even one that was itself too close.
        it->second = l.number;
    }
    // The share is counted in whole levels, rounded down.
    const int wanted = static_cast<int>(std::floor(rules.pictureShare * levels.size() + 1e-6));
    if (pictures < wanted) {
        problems.push_back(fmt::format("{} of {} boards are pictures, fewer than {} ({:.0f} %)",
                                       pictures, levels.size(), wanted, rules.pictureShare * 100));
    }

    std::vector<std::int64_t> efforts;
    std::vector<bool> hard;
    for (const LevelSummary& l : levels) {
        efforts.push_back(l.effort);
        hard.push_back(l.hard);
    }
    // Climb gives positions in the two vectors, which were filled in the order of levels, so the
    // same index finds the level.
    for (std::size_t i : Climb::Spikes(efforts, hard, rules.climb)) {
        problems.push_back(fmt::format(
            "{}: effort {} is more than {} times the median {} of its {} nearest levels",
            LevelFile::AssetName(levels[i].number), efforts[i], rules.climb.spikeFactor,
            Climb::NeighbourMedian(efforts, i, rules.climb.neighbours), rules.climb.neighbours));
    }
    for (std::size_t i : Climb::FlatPeaks(efforts, hard, rules.climb)) {
        problems.push_back(fmt::format(
            "{}: a hard level with effort {}, no more than the median {} of its {} nearest levels",
            LevelFile::AssetName(levels[i].number), efforts[i],
            Climb::NeighbourMedian(efforts, i, rules.climb.neighbours), rules.climb.neighbours));
    }
    return problems;
}

}  // namespace Game
