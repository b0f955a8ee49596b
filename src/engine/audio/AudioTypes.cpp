/*
 * Makes audio usable by the engine: registers the source component and a decoder that passes a
 * copy of the file's bytes to AudioClip.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/assets/AssetFormats.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace Engine {

void RegisterAudioTypes() {
    AudioSource::StaticType();
    AssetFormats::Register("audio", {".wav", ".ogg"}, [](const AssetSource& s, std::string& e) {
        return std::shared_ptr<Asset>(AudioClip::Decode(s.name, s.bytes, e));
    });
}

}  // namespace Engine
