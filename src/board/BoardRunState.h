#pragma once

#include "engine/scene/Runtime.h"

namespace Game {

// What the board keeps for the whole run rather than for one battle scene: the switch that
// holds every board's touch handling. Made with the run on first use, gone with it.
class BoardRunState : public Engine::RuntimeService {
public:
    explicit BoardRunState(Engine::Runtime&) {}

    bool pauseUpdate = false;
};

}  // namespace Game
