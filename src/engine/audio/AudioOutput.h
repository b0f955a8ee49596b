#pragma once

#include <memory>

#include "engine/audio/fwd.h"

namespace Engine {

// A sound device that the audio system plays its voices on (the backend's mixer). A voice is
// known by the number its caller gave it and plays on the channel that Start returns.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // The channel that plays the voice, or -1 when it cannot be played.
    virtual int Start(int voice, const std::shared_ptr<AudioClip>& clip, bool loop,
                      float volume) = 0;
    virtual void Stop(int voice, int channel) = 0;
    virtual void SetVolume(int voice, int channel, float volume) = 0;
    // Whether the channel still plays the voice (a paused channel counts as playing).
    virtual bool IsPlaying(int voice, int channel) const = 0;
    // Holds every channel where it is (the application in the background), or lets them go on.
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace Engine
