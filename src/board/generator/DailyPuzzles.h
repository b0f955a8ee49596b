#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "board/generator/GeneratedLevel.h"
#include "board/generator/GeneratorSettings.h"
#include "board/generator/LevelPlan.h"
#include "board/generator/PictureLibrary.h"
#include "engine/core/CivilDate.h"

namespace Game {

// The daily puzzle: one level per calendar date, the same for every player on that date, on a
// picture board of the library that does not come back within the settings' pictureGap days,
// as hard as its weekday's row says (Monday the easiest, Sunday the hardest), with exactly one
// filling. The pictures of the days are planned from kFirstDate on, one day after the other;
// the level itself is made from the date's own seed.
class DailyPuzzles {
public:
    // The first date with a puzzle, a Monday before the game came out.
    static constexpr Engine::CivilDate kFirstDate{2025, 1, 6};

    DailyPuzzles(GeneratorSettings settings, PictureLibrary pictures);

    const GeneratorSettings& settings() const { return settings_; }
    const PictureLibrary& pictures() const { return pictures_; }

    // The library's picture of a date from kFirstDate on; -1 before it or for an empty library.
    int PictureOf(const Engine::CivilDate& date) const;
    // The pictures of that many days from the date on, planned in one go.
    std::vector<int> PicturesOf(const Engine::CivilDate& from, int days) const;
    // The plan of the date's puzzle (its picture and weekday's row) and its trial effort aim.
    LevelPlan Plan(const Engine::CivilDate& date) const;
    std::int64_t Effort(const Engine::CivilDate& date) const;

    // The date's puzzle; none before kFirstDate, without pictures or weekday rows, or when the
    // search found none (never with the shipped settings).
    std::optional<GeneratedLevel> Make(const Engine::CivilDate& date) const;

private:
    const DailyWeekday& RowOf(const Engine::CivilDate& date) const;

    GeneratorSettings settings_;
    PictureLibrary pictures_;
};

}  // namespace Game
