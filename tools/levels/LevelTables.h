#pragma once

#include <string>
#include <vector>

#include "levels/LevelSummary.h"

namespace Game {

// The text tables of the level report and of verify: one line per level, and the climb in runs
// of twenty levels.
class LevelTables {
public:
    LevelTables() = delete;

    static std::string Levels(const std::vector<LevelSummary>& levels);
    // Per run of twenty levels: how many boards are pictures, the mean pieces and cells, and the
    // medians of effort and of open pieces, the hard levels' apart; then how often each board
    // was used.
    static std::string Climb(const std::vector<LevelSummary>& levels);
};

}  // namespace Game
