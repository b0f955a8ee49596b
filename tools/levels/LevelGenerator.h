#pragma once

#include <optional>

#include "levels/GeneratedLevel.h"
#include "levels/GeneratorSettings.h"
#include "levels/LevelPlan.h"

namespace Game {

// Makes the game's levels from the settings. Each level depends only on the seed, the settings
// and its number: a board outline is drawn, cut into pieces and kept only when the solver finds
// exactly one filling; of a few such candidates a level takes one by the effort of a
// piece-by-piece search, nearer the hard end as the game goes on, the hardest on a hard level.
// Decoys are real pieces changed by one cell, so they look like they belong and fit the board
// somewhere.
class LevelGenerator {
public:
    explicit LevelGenerator(GeneratorSettings settings);

    const GeneratorSettings& settings() const { return settings_; }

    LevelPlan Plan(int level) const;
    std::optional<GeneratedLevel> Generate(int level) const;

private:
    GeneratorSettings settings_;
};

}  // namespace Game
