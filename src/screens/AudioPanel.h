#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/ui/fwd.h"

namespace Game {

// The music and sound switches: of each pair exactly one button shows, the on button while
// the setting is on. Both buttons of a pair toggle the setting, which is applied to the volume
// and saved at once.
class AudioPanel : public Engine::Component {
    ENGINE_COMPONENT(AudioPanel, Engine::Component, "Game.AudioPanel")

public:
    Engine::Handle<Engine::Button> musicOn;
    Engine::Handle<Engine::Button> musicOff;
    Engine::Handle<Engine::Button> soundOn;
    Engine::Handle<Engine::Button> soundOff;

    void SetMusic();
    void SetSound();
    void CheckMusicBtnState();
    void CheckSoundBtnState();

    static void Reflect(Engine::TypeBuilder<AudioPanel>& t);

protected:
    void Start() override;
};

}  // namespace Game
