#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace TOOLS {

// Plays one clip of the audio bundle each time the button on its object is clicked: music
// (looping) or an effect (once).
class AudioButtonPlayer : public Engine::Component {
    ENGINE_COMPONENT(AudioButtonPlayer, Engine::Component, "TOOLS.AudioButtonPlayer")

public:
    static void Reflect(Engine::TypeBuilder<AudioButtonPlayer>& t);

    std::string audioClipName;
    bool musicOrNot = false;
    bool isCache = true;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnClick();

    Engine::Handle<Engine::Button> button;
    int listener_ = 0;
};

}  // namespace TOOLS
