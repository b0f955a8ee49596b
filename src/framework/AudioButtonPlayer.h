#pragma once

#include <string>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Handle.h"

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
