#pragma once

#include <vector>

#include "board/generator/DailyWeekday.h"
#include "engine/core/RecordBuilder.h"

namespace Game {

// How the daily puzzle is made (the "daily" part of generator.json): one picture board a day,
// none again within pictureGap days, its difficulty by weekday from Monday, the easiest, to
// Sunday, the hardest (seven rows, Monday first).
struct DailySettings {
    int seed = 1;
    int pictureGap = 30;
    int candidates = 3;
    std::vector<DailyWeekday> weekdays;

    static void Reflect(Engine::RecordBuilder<DailySettings>& r) {
        using S = DailySettings;
        r.Field("seed", &S::seed)
            .Field("pictureGap", &S::pictureGap)
            .Field("candidates", &S::candidates)
            .Field("weekdays", &S::weekdays);
    }
};

}  // namespace Game
