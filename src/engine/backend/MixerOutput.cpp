/*
 * Plays audio clips as voices on SDL_mixer channels. Open brings up the library, SDL's audio and
 * the device in that order and gives nothing when one of them fails. Start takes a clip's decoded
 * chunk from ChunkOf, plays it on a free channel and notes voice and chunk in that channel's slot;
 * Stop, SetVolume and IsPlaying check that note through Owns first. The slots hold the lasting
 * strong references, so a decoded chunk lives on only while a slot names it.
 */
#include "engine/backend/MixerOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/backend/MixerLibrary.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {
constexpr int kChannels = 32;
constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;

// Clamps first, since the mixer takes a negative volume as a query; 0.5 becomes 64 of 128.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

struct MixerOutput::Chunk {
    const MixerLibrary* mix = nullptr;
    std::weak_ptr<AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
    ~Chunk() {
        if (chunk) {
            mix->FreeChunk(chunk);
        }
    }
};

std::unique_ptr<MixerOutput> MixerOutput::Open() {
    std::string error;
    const MixerLibrary* mix = MixerLibrary::Get(error);
    if (!mix) {
        Log::Info("No sound device (" + error + "); the game runs silent");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("No sound device (") + SDL_GetError() + "); the game runs silent");
        return nullptr;
    }
    if (mix->OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkFrames) != 0) {
        Log::Info(std::string("No sound device (") + Mix_GetError() + "); the game runs silent");
        // Balances the SDL_InitSubSystem above, as no MixerOutput exists yet to do it in its
        // destructor.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mix->Init(MIX_INIT_OGG);
    std::unique_ptr<MixerOutput> output(new MixerOutput(*mix));
    // The slots follow the count the mixer really allocated.
    output->channels_.resize(static_cast<std::size_t>(mix->AllocateChannels(kChannels)));
    return output;
}

MixerOutput::~MixerOutput() {
    // Playback ends before the slots let go of their chunks, and the chunks are freed while the
    // mixer is still open.
    mix_.HaltChannel(-1);
    channels_.clear();
    chunks_.clear();
    mix_.CloseAudio();
    mix_.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<MixerOutput::Chunk> MixerOutput::ChunkOf(const std::shared_ptr<AudioClip>& clip) {
    std::erase_if(chunks_, [](const auto& entry) { return entry.second.expired(); });
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) {
        std::shared_ptr<Chunk> chunk = it->second.lock();
        // A new clip can get the address of a destroyed one, so the key alone does not prove the
        // match.
        if (chunk && chunk->clip.lock() == clip) {
            return chunk;
        }
    }
    std::erase_if(undecodable_, [](const auto& entry) { return entry.second.expired(); });
    if (const auto known = undecodable_.find(clip.get());
        known != undecodable_.end() && known->second.lock() == clip) {
        return nullptr;
    }
    const std::string& data = clip->data();
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    // The 1 has the mixer close rw, also when decoding fails.
    Mix_Chunk* decoded = rw ? mix_.LoadWAV_RW(rw, 1) : nullptr;
    if (!decoded) {
        Log::Error("Sound \"" + clip->name() + "\" cannot be decoded: " + Mix_GetError());
        undecodable_[clip.get()] = clip;
        return nullptr;
    }
    auto chunk = std::make_shared<Chunk>();
    chunk->mix = &mix_;
    chunk->clip = clip;
    chunk->chunk = decoded;
    chunks_[clip.get()] = chunk;
    return chunk;
}

bool MixerOutput::Owns(int voice, int channel) const {
    return channel >= 0 && static_cast<std::size_t>(channel) < channels_.size() &&
           channels_[static_cast<std::size_t>(channel)].voice == voice;
}

int MixerOutput::Start(int voice, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    std::shared_ptr<Chunk> chunk = ChunkOf(clip);
    if (!chunk) {
        return -1;
    }
    // Channel -1 asks for the first free one, loops of -1 repeat without end, and ticks of -1 set
    // no time limit.
    const int channel = mix_.PlayChannelTimed(-1, chunk->chunk, loop ? -1 : 0, -1);
    if (channel < 0 || static_cast<std::size_t>(channel) >= channels_.size()) {
        return -1;  // every channel busy: the voice is not heard, but still counts as playing
    }
    mix_.Volume(channel, MixVolume(volume));
    channels_[static_cast<std::size_t>(channel)] = {voice, chunk};
    return channel;
}

void MixerOutput::Stop(int voice, int channel) {
    if (Owns(voice, channel)) {
        mix_.HaltChannel(channel);
        channels_[static_cast<std::size_t>(channel)] = {};
    }
}

void MixerOutput::SetVolume(int voice, int channel, float volume) {
    if (Owns(voice, channel)) {
        mix_.Volume(channel, MixVolume(volume));
    }
}

bool MixerOutput::IsPlaying(int voice, int channel) const {
    // A slot keeps its voice after the sound has ended, so the mixer is asked too; a paused
    // channel still counts as playing.
    return Owns(voice, channel) && mix_.Playing(channel) != 0;
}

void MixerOutput::SetPaused(bool paused) {
    if (paused) {
        mix_.Pause(-1);
    } else {
        mix_.Resume(-1);
    }
}

}  // namespace Engine
