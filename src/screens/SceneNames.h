#pragma once

namespace Game {

// The names of the game's scenes, as the build list (ProjectSettings.json) has them and every
// scene change loads them. The preload scene is the build list's first and is never loaded by
// name.
class SceneNames {
public:
    SceneNames() = delete;

    static constexpr const char* kCoverScene = "CoverScene";
    // The level select.
    static constexpr const char* kMainScene = "MainScene";
    static constexpr const char* kBattleScene = "BattleScene";
};

}  // namespace Game
