#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace TOOLS {

// Plays one clip of the audio bundle when it starts, as music or as an effect.
class AudioPlayer : public Engine::Component {
    ENGINE_COMPONENT(AudioPlayer, Engine::Component, "TOOLS.AudioPlayer")

public:
    static void Reflect(Engine::TypeBuilder<AudioPlayer>& t);

    std::string audioClipName;
    bool musicOrNot = false;
    bool isCache = false;
    bool isLoop = false;

protected:
    void Start() override;
};

}  // namespace TOOLS
