#pragma once

#include "engine/scene/TypeBuilder.h"
#include "framework/forms/BaseUIForm.h"

namespace Game {

// The pause menu: back to the level or to the level select. Opening and closing it is left
// to the generic form buttons of the scene.
class PauseForm : public TOOLS::BaseUIForm {
    ENGINE_COMPONENT(PauseForm, TOOLS::BaseUIForm, "Game.PauseForm")

public:
    // Stops the board's touch handling and loads the level select.
    void ToMainScene();

    static void Reflect(Engine::TypeBuilder<PauseForm>& t);
};

}  // namespace Game
