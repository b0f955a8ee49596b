/*
 * Asks the shared AudioManager to play the configured clip once on start; an empty clip name plays
 * nothing.
 */
#include "framework/audio/AudioPlayer.h"

#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/audio/AudioManager.h"

namespace TOOLS {

ENGINE_DEFINE_COMPONENT(AudioPlayer)

void AudioPlayer::Reflect(Engine::TypeBuilder<AudioPlayer>& t) {
    t.Field("audioClipName", &AudioPlayer::audioClipName)
        .Field("musicOrNot", &AudioPlayer::musicOrNot)
        .Field("isCache", &AudioPlayer::isCache)
        .Field("isLoop", &AudioPlayer::isLoop);
}

void AudioPlayer::Start() {
    if (audioClipName.empty()) {
        return;
    }
    // Both flags are passed explicitly, so music started here loops only if isLoop is set,
    // although PlayMusic loops by default.
    if (musicOrNot) {
        AudioManager::GetInstance()->PlayMusic(audioClipName, isCache, isLoop);
    } else {
        AudioManager::GetInstance()->PlaySound(audioClipName, isCache, isLoop);
    }
}

}  // namespace TOOLS
