#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"

namespace TOOLS {

// Marks the button on its object as what the back key presses while no popup is open (the
// battle's pause button); see UIManager for the back key.
class BackKeyButton : public Engine::Component {
    ENGINE_COMPONENT(BackKeyButton, Engine::Component, "TOOLS.BackKeyButton")

public:
    static void Reflect(Engine::TypeBuilder<BackKeyButton>&) {}
};

}  // namespace TOOLS
