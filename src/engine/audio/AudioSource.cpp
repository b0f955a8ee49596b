/*
 * Connects a component's clip and settings to the run's AudioSystem, which does the actual
 * playing. The link between them is voice_, the number that Play receives and later calls pass
 * back; 0 means that there is no voice. Enabling may start the clip, and disabling stops it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/TypeRegistry.h"

namespace Engine {

ENGINE_DEFINE_COMPONENT(AudioSource)

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip_)
        .Field("loop", &AudioSource::loop_)
        .Field("volume", &AudioSource::volume_)
        .Field("playOnAwake", &AudioSource::playOnAwake_)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_ != 0) {
        Runtime::Current().Service<AudioSystem>().SetVolume(voice_, volume_);
    }
}

void AudioSource::Play() {
    AudioSystem& audio = Runtime::Current().Service<AudioSystem>();
    // The old voice is stopped first, as its number is about to be overwritten and it could no
    // longer be reached.
    if (voice_ != 0) {
        audio.Stop(voice_);
    }
    // Clamped again because Reflect exposes volume_ directly, bypassing SetVolume. Without a
    // usable clip the result is 0.
    voice_ = audio.Play(clip_, loop_, std::clamp(volume_, 0.0f, 1.0f));
}

void AudioSource::Stop() {
    if (voice_ == 0) {
        return;
    }
    // The audio system may already be gone when a run ends.
    if (Runtime* runtime = Runtime::TryCurrent()) {
        if (AudioSystem* audio = runtime->FindService<AudioSystem>()) {
            audio->Stop(voice_);
        }
    }
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    // voice_ keeps its number after a clip ends by itself, so the audio system has to be asked.
    return voice_ != 0 && Runtime::Current().Service<AudioSystem>().IsPlaying(voice_);
}

float AudioSource::time() const {
    return voice_ == 0
               ? 0.0f
               : static_cast<float>(Runtime::Current().Service<AudioSystem>().PlaybackTime(voice_));
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vector3 position,
                                  float volume) {
    if (!clip || clip->destroyed()) {
        return;
    }
    Handle<GameObject> object = GameObject::Create("One shot audio");
    object->transform().SetPosition(position);
    Handle<AudioSource> source = object->AddComponent<AudioSource>();
    // Switched off before the clip is set, so that enabling the object again would not replay it.
    // On being added the source has no clip, so OnEnable starts nothing.
    source->SetPlayOnAwake(false);
    source->SetClip(clip);
    source->SetVolume(volume);
    source->Play();
    GameObject::Destroy(object, clip->length());
}

}  // namespace Engine
