#pragma once

#include <string>

#include "engine/core/RecordBuilder.h"

namespace Game {

// One kind of board outline in the generator's settings: how often it is drawn, and from which
// level on (rings and stars need room).
struct BoardKind {
    std::string name;
    float weight = 1.0f;
    int fromLevel = 1;

    static void Reflect(Engine::RecordBuilder<BoardKind>& r) {
        r.Field("name", &BoardKind::name)
            .Field("weight", &BoardKind::weight)
            .Field("fromLevel", &BoardKind::fromLevel);
    }
};

}  // namespace Game
