#pragma once

#include <vector>

#include "board/generator/GeneratedLevel.h"
#include "board/generator/GeneratorSettings.h"
#include "board/generator/LevelPlan.h"
#include "board/generator/PictureLibrary.h"
#include "board/generator/Random.h"

namespace Game {

// Makes the game's levels from the settings and the picture library. The plans of all levels
// are made first, one after the other: sizes along the settings' curve, which levels show a
// picture (most of them, every hard level among them) and which two pictures to choose from,
// none of them again within the settings' gap. Then each level depends only on the seed, the
// settings, the plans and its number: its board (a picture, or a drawn outline) is cut into
// pieces, a cut kept only when the solver finds exactly one filling, and decoys are added (real
// pieces changed by one cell, so they look like they belong and fit the board somewhere). A
// level's candidates are such complete levels, measured; which one ships is the climb's choice
// (Climb::Pick).
class LevelGenerator {
public:
    LevelGenerator(GeneratorSettings settings, PictureLibrary pictures);

    const GeneratorSettings& settings() const { return settings_; }
    const PictureLibrary& pictures() const { return pictures_; }

    // The plan of a level from 1 to settings().levels, with its first picture; the level's
    // candidates are cut from the other picture too.
    const LevelPlan& Plan(int level) const { return plans_.at(level - 1); }

    // Complete levels with exactly one filling, at most settings().candidates for each number
    // of pieces tried, in the order they were found; none when the search limits ran out first.
    std::vector<GeneratedLevel> Candidates(int level) const;

private:
    LevelPlan CurvePlan(int level) const;
    void PlanPictures();
    LevelPlan FitToPicture(LevelPlan plan, int picture, bool mirrored) const;
    int PickPicture(const LevelPlan& plan, const std::vector<int>& lastUse,
                    const std::vector<int>& uses, Random& rnd) const;

    GeneratorSettings settings_;
    PictureLibrary pictures_;
    std::vector<LevelPlan> curves_;  // the sizes along the curve alone
    std::vector<LevelPlan> plans_;
};

}  // namespace Game
