#pragma once

#include <vector>

#include "board/generator/GeneratorSettings.h"
#include "board/generator/LevelPlan.h"

namespace Game {

// Fits a level's plan to the settings' limits: the sizes its pieces may take, a picture's own
// number of cells, and the neighbouring piece counts a level's candidates are cut with too.
class PlanFit {
public:
    PlanFit() = delete;

    // Pieces grow with the boards: between half and one and a half times the mean size. An
    // outline is drawn at a size the pieces can make up; a picture's size is its own.
    static void FitPieceSizes(LevelPlan& plan, const GeneratorSettings& s);
    // The plan on a picture of that many cells: the picture's own number of cells in the plan's
    // number of pieces, as far as the pieces' sizes allow.
    static LevelPlan ToPicture(LevelPlan plan, int picture, int cells, bool mirrored,
                               const GeneratorSettings& s);
    // The plan and its neighbours in number of pieces: up to pieceSpread fewer (not on a hard
    // level, which is to be a peak) and up to twice as many more, since boards with narrow parts
    // leave pieces few places and need more of them to be as hard.
    static std::vector<LevelPlan> Variants(const LevelPlan& plan, const GeneratorSettings& s);
};

}  // namespace Game
