#pragma once

#include <string>

#include "engine/core/RecordBuilder.h"

namespace Game {

// The scenario ids of the rewarded videos, as the advertising platform issued them.
struct VideoSceneID {
    std::string revival_scene;
    std::string getItem_scene;
    std::string doubleSign_scene;

    static void Reflect(Engine::RecordBuilder<VideoSceneID>& r) {
        r.Field("revival_scene", &VideoSceneID::revival_scene)
            .Field("getItem_scene", &VideoSceneID::getItem_scene)
            .Field("doubleSign_scene", &VideoSceneID::doubleSign_scene);
    }
};

}  // namespace Game
