#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/fwd.h"

namespace Game {

// A switch of the settings shown as two buttons in one place: the on button while the setting
// is on, the off button while it is off. Either button toggles the setting.
class SwitchButtons {
public:
    static void Show(const Engine::Handle<Engine::Button>& on,
                     const Engine::Handle<Engine::Button>& off, bool enabled);
};

}  // namespace Game
