#pragma once

#include <optional>
#include <string>

#include "engine/scene/Runtime.h"

namespace Game {

// What the screens keep for the whole run rather than for one scene: where the run goes after
// the preload (the executable's --scene, --level and --daily), the win popup's count of
// next-level presses since the last interstitial, and whether the preload found the content
// damaged. A runtime service: made with the run on first use, gone with it, so every run starts
// with the count at 0.
class ScreensRunState : public Engine::RuntimeService {
public:
    explicit ScreensRunState(Engine::Runtime&) {}

    // An empty scene is the cover.
    std::string startScene;
    std::optional<int> startLevel;
    // Start with today's daily puzzle in the battle scene.
    bool startDaily = false;
    int WinTimes = 0;
    // The preload found the game's own files damaged and stopped with its message.
    bool contentDamaged = false;
};

}  // namespace Game
