#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/ui/fwd.h"

namespace Game {

// The switches of the settings that live in the preferences file (vibration, colour-blind
// marks), shown as AudioPanel shows the music and sound switches: of each pair exactly one
// button shows, and either toggles the preference, which is saved at once.
class PreferencesPanel : public Engine::Component {
    ENGINE_COMPONENT(PreferencesPanel, Engine::Component, "Game.PreferencesPanel")

public:
    Engine::Handle<Engine::Button> vibrationOn;
    Engine::Handle<Engine::Button> vibrationOff;
    Engine::Handle<Engine::Button> marksOn;
    Engine::Handle<Engine::Button> marksOff;

    void SetVibration();
    void SetColourBlindMarks();
    void CheckBtnStates();

    static void Reflect(Engine::TypeBuilder<PreferencesPanel>& t);

protected:
    void Start() override;
};

}  // namespace Game
