#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/backend/fwd.h"

namespace Engine {

// The sound device through SDL_mixer (loaded when the first device opens, see MixerLibrary):
// decodes each clip once and plays voices on mixer channels.
// A voice is known by the number its caller gave it; a channel belongs to the voice last started
// on it, so stopping a voice that has ended never cuts a later one.
class MixerOutput : public AudioOutput {
public:
    // None when no sound device can be opened.
    static std::unique_ptr<MixerOutput> Open();
    ~MixerOutput() override;
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    int Start(int voice, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override;
    void Stop(int voice, int channel) override;
    void SetVolume(int voice, int channel, float volume) override;
    bool IsPlaying(int voice, int channel) const override;
    void SetPaused(bool paused) override;

private:
    struct Chunk;
    struct Channel {
        int voice = 0;
        std::shared_ptr<Chunk> chunk;  // kept while the channel may still play it
    };
    explicit MixerOutput(const MixerLibrary& mix) : mix_(mix) {}
    std::shared_ptr<Chunk> ChunkOf(const std::shared_ptr<AudioClip>& clip);
    bool Owns(int voice, int channel) const;

    const MixerLibrary& mix_;
    std::map<const AudioClip*, std::weak_ptr<Chunk>> chunks_;
    // Clips the mixer could not decode: reported once, then silent without a word.
    std::map<const AudioClip*, std::weak_ptr<AudioClip>> undecodable_;
    std::vector<Channel> channels_;
};

}  // namespace Engine
