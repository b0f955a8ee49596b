#pragma once

#include <cstdint>
#include <string>

struct Mix_Chunk;
struct SDL_RWops;

namespace Engine {

// The functions of SDL_mixer that the mixer output calls. Where the mixer is a shared library
// (FACETS_MIXER_LOADED_AT_RUN_TIME) they are looked up in it the first time a sound device is
// opened, so a run that never opens one (headless runs, most tests) never loads the mixer, nor
// the decoders and synthesisers it links; elsewhere they are the linked functions themselves.
struct MixerLibrary {
    int (*OpenAudio)(int frequency, std::uint16_t format, int channels, int chunkSize) = nullptr;
    int (*Init)(int flags) = nullptr;
    void (*Quit)() = nullptr;
    void (*CloseAudio)() = nullptr;
    int (*AllocateChannels)(int channels) = nullptr;
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* source, int freeSource) = nullptr;
    void (*FreeChunk)(Mix_Chunk* chunk) = nullptr;
    int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
    int (*HaltChannel)(int channel) = nullptr;
    int (*Volume)(int channel, int volume) = nullptr;
    int (*Playing)(int channel) = nullptr;
    void (*Pause)(int channel) = nullptr;
    void (*Resume)(int channel) = nullptr;

    // The functions, loaded once for the process; none (with the reason in error) when the
    // library or one of its functions cannot be found.
    static const MixerLibrary* Get(std::string& error);
};

}  // namespace Engine
