#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/fwd.h"
#include "engine/scene/Runtime.h"

namespace Engine {

// The sounds of a run. It keeps every voice (a clip playing on a source) with its start in game
// time. With a sound device attached (the backend's mixer) the voices are heard, and a voice
// plays for as long as its channel plays it; without one (headless runs, tests) they are silent
// and a voice plays for its clip's length of game time, or until stopped when it loops. In the
// background everything holds where it is: the device is paused, and game time stands still.
class AudioSystem : public RuntimeService {
public:
    struct PlayingSound {
        int voice = 0;
        std::string clip;
        bool loop = false;
        float volume = 1.0f;
        double startedAt = 0.0;
    };

    explicit AudioSystem(Runtime& runtime);
    ~AudioSystem() override;

    // The device the voices are heard on from now on; none keeps the run silent. Call before
    // the first sound.
    void AttachSoundDevice(std::unique_ptr<AudioOutput> output);
    bool hasSoundDevice() const { return output_ != nullptr; }

    // Starts the clip and returns its voice (0 for a clip that is none or empty).
    int Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume);
    void Stop(int voice);
    void SetVolume(int voice, float volume);
    bool IsPlaying(int voice) const;
    // Seconds since the voice started, wrapped into the clip for a looping voice.
    double PlaybackTime(int voice) const;

    // The voices that are playing now, oldest first.
    std::vector<PlayingSound> Playing() const;

    void OnApplicationPause(bool paused) override;

private:
    struct Voice {
        int id = 0;
        std::shared_ptr<AudioClip> clip;
        bool loop = false;
        float volume = 1.0f;
        double startedAt = 0.0;
        int channel = -1;  // the mixer's channel while heard
    };
    bool Active(const Voice& v) const;
    void Prune();

    Runtime& runtime_;
    std::unique_ptr<AudioOutput> output_;
    std::map<int, Voice> voices_;
    int nextVoice_ = 1;
};

}  // namespace Engine
