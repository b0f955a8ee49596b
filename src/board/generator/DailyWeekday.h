#pragma once

#include "engine/core/RecordBuilder.h"

namespace Game {

// The daily puzzle of one weekday: a picture between minCells and maxCells cut into about
// pieces pieces with decoys, aiming at a trial effort; level names the shipped level whose
// difficulty the row follows.
struct DailyWeekday {
    int level = 20;
    int pieces = 4;
    int decoys = 0;
    int minCells = 11;
    int maxCells = 30;
    int effort = 5;

    static void Reflect(Engine::RecordBuilder<DailyWeekday>& r) {
        using S = DailyWeekday;
        r.Field("level", &S::level)
            .Field("pieces", &S::pieces)
            .Field("decoys", &S::decoys)
            .Field("minCells", &S::minCells)
            .Field("maxCells", &S::maxCells)
            .Field("effort", &S::effort);
    }
};

}  // namespace Game
