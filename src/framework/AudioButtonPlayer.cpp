/*
 * Connects a button's click to the audio manager. Awake finds the button and subscribes, a click
 * runs OnClick, which picks music or sound playback, and OnDestroy unsubscribes with the id that
 * Awake stored.
 */
#include "framework/AudioButtonPlayer.h"

#include "framework/AudioManager.h"
#include "platform/FieldCodec.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"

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
    // The callback captures a handle, not the raw pointer, so a click that arrives after this
    // component is gone does nothing.
    Engine::Handle<AudioButtonPlayer> self(this);
    listener_ = button->onClick.AddListener([self] {
        if (self) {
            self->OnClick();
        }
    });
}

void AudioButtonPlayer::OnDestroy() {
    // The handle is empty when Awake found no button, and then there is no listener to remove.
    if (button) {
        button->onClick.RemoveListener(listener_);
    }
}

void AudioButtonPlayer::OnClick() {
    // An empty clip name makes the click silent.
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
