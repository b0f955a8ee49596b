#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "board/generator/GeneratedLevel.h"
#include "board/generator/GeneratorSettings.h"
#include "board/generator/LevelPlan.h"
#include "board/generator/PictureLibrary.h"

namespace Game {

// The levels after the shipped ones (settings.levels + 1 on), made one at a time as they are
// played, each depending only on its number, the settings and the library (the settings'
// "endless" part says how). Their plans are made first, one after the other, so that pictures
// keep the shipped rules: pictureShare of every hardEvery levels show a picture, every hard
// level among them, and no picture comes back within pictureGap levels, counting the last
// shipped levels too.
class EndlessLevels {
public:
    // The last level the game makes: a bound far beyond any player, which keeps the level
    // number within what a level button shows and the plans within a few milliseconds.
    static constexpr int kLastLevel = 9999;

    // How many of the last shipped levels the first endless ones keep their pictures apart from.
    static int ShippedTail(const GeneratorSettings& settings) {
        return std::max(0, settings.pictureGap - 1);
    }

    // shippedPictures: the library's picture on each of the last shipped levels (ShippedTail of
    // them), the last level last, -1 where a level shows an outline.
    EndlessLevels(GeneratorSettings settings, PictureLibrary pictures,
                  const std::vector<int>& shippedPictures, int lastLevel = kLastLevel);

    const GeneratorSettings& settings() const { return settings_; }
    const PictureLibrary& pictures() const { return pictures_; }
    int firstLevel() const { return settings_.levels + 1; }
    int lastLevel() const { return firstLevel() + static_cast<int>(plans_.size()) - 1; }

    // The plan of a level from firstLevel() to lastLevel(), and the trial effort it aims at.
    const LevelPlan& Plan(int level) const;
    std::int64_t Effort(int level) const;

    // The level; none when the search found no level for it (never with the shipped
    // settings) or the number is outside the range.
    std::optional<GeneratedLevel> Make(int level) const;

private:
    LevelPlan CurvePlan(int level) const;
    // The share of the climb a level has come: from 1 / growLevels at the first level to 1.
    double Climbed(int level) const;
    void PlanPictures(const std::vector<int>& shippedPictures);

    GeneratorSettings settings_;
    PictureLibrary pictures_;
    std::vector<LevelPlan> plans_;
};

}  // namespace Game
