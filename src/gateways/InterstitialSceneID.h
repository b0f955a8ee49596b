#pragma once

#include <string>

#include "engine/core/RecordBuilder.h"

namespace Game {

// The scenario ids of the interstitials, as the advertising platform issued them.
struct InterstitialSceneID {
    std::string win_pass_scene;
    std::string restart_scene;

    static void Reflect(Engine::RecordBuilder<InterstitialSceneID>& r) {
        r.Field("win_pass_scene", &InterstitialSceneID::win_pass_scene)
            .Field("restart_scene", &InterstitialSceneID::restart_scene);
    }
};

}  // namespace Game
