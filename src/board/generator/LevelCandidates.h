#pragma once

#include <vector>

#include "board/generator/GeneratedLevel.h"
#include "board/generator/GeneratorSettings.h"
#include "board/generator/LevelPlan.h"
#include "board/generator/PictureLibrary.h"
#include "board/generator/Random.h"

namespace Game {

// The complete levels of one plan: its board (the plan's picture, or outlines drawn by kind,
// none of them a picture's board) cut into pieces from one side, each cut kept only with exactly
// one filling, decoys added (real pieces with one cell moved, added or taken away), sprite sets
// given and measured. At most settings.candidates of them, in the order they were found; none
// when the search limits ran out first. What comes out depends only on the plan, the settings,
// the library and the random stream.
class LevelCandidates {
public:
    LevelCandidates() = delete;

    // A level whose trial effort reaches the settings' node budget is left out, or kept with
    // the budget as its effort (at least that hard).
    enum class Hardest { LeaveOut, Keep };

    static std::vector<GeneratedLevel> Of(const LevelPlan& plan, const GeneratorSettings& settings,
                                          const PictureLibrary& pictures, Random& rnd,
                                          Hardest hardest = Hardest::LeaveOut);
};

}  // namespace Game
