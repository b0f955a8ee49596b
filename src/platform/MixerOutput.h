#pragma once

#include <map>
#include <memory>
#include <vector>

namespace Engine {

class AudioClip;

// The sound device through SDL_mixer: decodes each clip once and plays voices on mixer channels.
// A voice is known by the number its caller gave it; a channel belongs to the voice last started
// on it, so stopping a voice that has ended never cuts a later one.
class MixerOutput {
public:
    // None when no sound device can be opened.
    static std::unique_ptr<MixerOutput> Open();
    ~MixerOutput();
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    // The channel that plays the voice, or -1 when it cannot be played.
    int Start(int voice, const std::shared_ptr<AudioClip>& clip, bool loop, float volume);
    void Stop(int voice, int channel);
    void SetVolume(int voice, int channel, float volume);

private:
    struct Chunk;
    struct Channel {
        int voice = 0;
        std::shared_ptr<Chunk> chunk;  // kept while the channel may still play it
    };
    MixerOutput() = default;
    std::shared_ptr<Chunk> ChunkOf(const std::shared_ptr<AudioClip>& clip);
    bool Owns(int voice, int channel) const;

    std::map<const AudioClip*, std::weak_ptr<Chunk>> chunks_;
    std::vector<Channel> channels_;
};

}  // namespace Engine
