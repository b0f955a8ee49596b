#pragma once

#include <vector>

#include "engine/core/RecordBuilder.h"

namespace Game {

// One record of a level file: one piece. An inner array of exactly three values [row, col, flip]
// is a cell (flip 1 points up); inner arrays of other lengths are ignored. real 1 is a piece of
// the solution, anything else a decoy; a record without the key is real.
struct ShapeData {
    int id = 0;
    std::vector<std::vector<int>> shape;
    int real = 1;

    static void Reflect(Engine::RecordBuilder<ShapeData>& r) {
        r.Field("id", &ShapeData::id)
            .Field("shape", &ShapeData::shape)
            .Field("real", &ShapeData::real);
    }
};

}  // namespace Game
