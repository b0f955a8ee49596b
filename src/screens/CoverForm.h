#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"

namespace Game {

// The cover: the logo of the player's language at once, and after a while the button that
// leads to the level select.
class CoverForm : public Engine::Component {
    ENGINE_COMPONENT(CoverForm, Engine::Component, "Game.CoverForm")

public:
    // Hidden in the scene until shown.
    Engine::Handle<Engine::GameObject> btn;
    // Seconds after the cover starts at which btn is shown.
    float btnShowTime = 0.0f;
    Engine::Handle<Engine::GameObject> engLogo;
    Engine::Handle<Engine::GameObject> chsLogo;

    void ShowBtn();
    // The click of btn.
    void ToMainScene();

    static void Reflect(Engine::TypeBuilder<CoverForm>& t);

protected:
    void Start() override;
};

}  // namespace Game
