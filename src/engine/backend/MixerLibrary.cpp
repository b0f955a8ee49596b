/*
 * Fills one table of SDL_mixer function pointers, by name from a shared library or from the linked
 * functions, as the build chooses. Either form of Load returns a Loaded record, and Get keeps the
 * first result in a static. A failure is kept as well, so later calls give the same reason without
 * another try.
 */
#include "engine/backend/MixerLibrary.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <type_traits>

namespace Engine {
namespace {

// The table's types are those of the header, checked without referring to the functions.
template <class Field, class Function>
constexpr bool kSameType = std::is_same_v<Field, Function>;
// Find casts whatever address it gets to the field's type, so a wrong signature would compile and
// fail only when called; these checks catch it at build time. A new field needs a line here and in
// both forms of Load.
static_assert(kSameType<decltype(MixerLibrary::OpenAudio), decltype(&Mix_OpenAudio)>);
static_assert(kSameType<decltype(MixerLibrary::Init), decltype(&Mix_Init)>);
static_assert(kSameType<decltype(MixerLibrary::Quit), decltype(&Mix_Quit)>);
static_assert(kSameType<decltype(MixerLibrary::CloseAudio), decltype(&Mix_CloseAudio)>);
static_assert(kSameType<decltype(MixerLibrary::AllocateChannels), decltype(&Mix_AllocateChannels)>);
static_assert(kSameType<decltype(MixerLibrary::LoadWAV_RW), decltype(&Mix_LoadWAV_RW)>);
static_assert(kSameType<decltype(MixerLibrary::FreeChunk), decltype(&Mix_FreeChunk)>);
static_assert(kSameType<decltype(MixerLibrary::PlayChannelTimed), decltype(&Mix_PlayChannelTimed)>);
static_assert(kSameType<decltype(MixerLibrary::HaltChannel), decltype(&Mix_HaltChannel)>);
static_assert(kSameType<decltype(MixerLibrary::Volume), decltype(&Mix_Volume)>);
static_assert(kSameType<decltype(MixerLibrary::Playing), decltype(&Mix_Playing)>);
static_assert(kSameType<decltype(MixerLibrary::Pause), decltype(&Mix_Pause)>);
static_assert(kSameType<decltype(MixerLibrary::Resume), decltype(&Mix_Resume)>);

// The functions may be used only when error is empty: after a failed lookup the table can be
// partly filled.
struct Loaded {
    MixerLibrary functions;
    std::string error;  // empty when every function was found
};

#if FACETS_MIXER_LOADED_AT_RUN_TIME
// F is deduced from the field as a plain function type, which gives the cast its target. Only the
// first missing name is kept as the error, though the later lookups still run.
template <class F>
void Find(void* library, const char* name, F*& function, std::string& error) {
    function = reinterpret_cast<F*>(SDL_LoadFunction(library, name));
    if (!function && error.empty()) {
        error = std::string("SDL_mixer has no ") + name;
    }
}

Loaded Load() {
    Loaded loaded;
    // Kept for the whole process: the mixer's threads and decoders may outlive any one output.
    void* library = SDL_LoadObject(FACETS_MIXER_LIBRARY);
    if (!library) {
        loaded.error = std::string("SDL_mixer cannot be loaded (") + SDL_GetError() + ")";
        return loaded;
    }
    MixerLibrary& f = loaded.functions;
    std::string& e = loaded.error;
    Find(library, "Mix_OpenAudio", f.OpenAudio, e);
    Find(library, "Mix_Init", f.Init, e);
    Find(library, "Mix_Quit", f.Quit, e);
    Find(library, "Mix_CloseAudio", f.CloseAudio, e);
    Find(library, "Mix_AllocateChannels", f.AllocateChannels, e);
    Find(library, "Mix_LoadWAV_RW", f.LoadWAV_RW, e);
    Find(library, "Mix_FreeChunk", f.FreeChunk, e);
    Find(library, "Mix_PlayChannelTimed", f.PlayChannelTimed, e);
    Find(library, "Mix_HaltChannel", f.HaltChannel, e);
    Find(library, "Mix_Volume", f.Volume, e);
    Find(library, "Mix_Playing", f.Playing, e);
    Find(library, "Mix_Pause", f.Pause, e);
    Find(library, "Mix_Resume", f.Resume, e);
    return loaded;
}
#else
Loaded Load() {
    Loaded loaded;
    // Nothing is looked up here, so error stays empty and Get cannot fail.
    MixerLibrary& f = loaded.functions;
    f.OpenAudio = Mix_OpenAudio;
    f.Init = Mix_Init;
    f.Quit = Mix_Quit;
    f.CloseAudio = Mix_CloseAudio;
    f.AllocateChannels = Mix_AllocateChannels;
    f.LoadWAV_RW = Mix_LoadWAV_RW;
    f.FreeChunk = Mix_FreeChunk;
    f.PlayChannelTimed = Mix_PlayChannelTimed;
    f.HaltChannel = Mix_HaltChannel;
    f.Volume = Mix_Volume;
    f.Playing = Mix_Playing;
    f.Pause = Mix_Pause;
    f.Resume = Mix_Resume;
    return loaded;
}
#endif

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string& error) {
    // A local static is initialised once even when several threads arrive together, and the
    // pointer returned below stays good for the rest of the run.
    static const Loaded loaded = Load();
    if (!loaded.error.empty()) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.functions;
}

}  // namespace Engine
