#pragma once

#include <string>
#include <vector>

#include "levels/Climb.h"
#include "levels/LevelSummary.h"

namespace Game {

// The rules on the whole run of levels, beyond each level's own: most boards are pictures, a
// picture does not come back within the gap, and the climb has no spike outside the hard
// levels, which are its peaks.
class LevelSetRules {
public:
    LevelSetRules() = delete;

    struct Rules {
        double pictureShare = 0.7;
        int pictureGap = 20;
        Climb::Rules climb;
    };

    // One line per broken rule, naming the level; levels in order of their numbers.
    static std::vector<std::string> Check(const std::vector<LevelSummary>& levels,
                                          const Rules& rules);
};

}  // namespace Game
