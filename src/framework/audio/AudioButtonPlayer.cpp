/*
 * Ties a button's clicks to the audio manager: Awake finds the button and subscribes, OnClick
 * sends the clip to the music or the sound player, and OnDestroy unsubscribes. Without a button
 * the component logs an error and stays idle.
 */
#include "framework/audio/AudioButtonPlayer.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/audio/AudioManager.h"

namespace TOOLS {

ENGINE_DEFINE_COMPONENT(AudioButtonPlayer)

void AudioButtonPlayer::Reflect(Engine::TypeBuilder<AudioButtonPlayer>& t) {
    t.Field("audioClipName", &AudioButtonPlayer::audioClipName)
        .Field("musicOrNot", &AudioButtonPlayer::musicOrNot)
        .Field("isCache", &AudioButtonPlayer::isCache);
}

void AudioButtonPlayer::Awake() {
    button = GetComponent<Engine::Button>();
    if (!button) {
        Engine::Log::Error("AudioButtonPlayer on '" + name() + "' has no Button to listen to");
        return;
    }
    // The listener tests a handle, so a click that arrives after this component is gone does
    // nothing.
    Engine::Handle<AudioButtonPlayer> self(this);
    listener_ = button->onClick.AddListener([self] {
        if (self) {
            self->OnClick();
        }
    });
}

void AudioButtonPlayer::OnDestroy() {
    if (button) {
        button->onClick.RemoveListener(listener_);
    }
}

void AudioButtonPlayer::OnClick() {
    // Stops an empty name before it reaches the asset store, which would log an error for it.
    if (audioClipName.empty()) {
        return;
    }
    if (musicOrNot) {
        AudioManager::GetInstance()->PlayMusic(audioClipName, isCache, true);
    } else {
        AudioManager::GetInstance()->PlaySound(audioClipName, isCache, false);
    }
}

}  // namespace TOOLS
