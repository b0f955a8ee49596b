/*
 * Tracks each started sound as a numbered voice and decides whether it still plays, by asking the
 * sound device or by comparing game time with the clip's length. Finished voices are removed only
 * when Play next runs, so the queries test Active themselves instead of relying on a voice's
 * presence in the map.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"

namespace Engine {

AudioSystem::AudioSystem(Runtime& runtime) : runtime_(runtime) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::AttachSoundDevice(std::unique_ptr<AudioOutput> output) {
    output_ = std::move(output);
}

bool AudioSystem::Active(const Voice& v) const {
    // A voice whose Start returned -1 has no channel and is timed by game time, just as when no
    // device is attached.
    if (output_ && v.channel >= 0) {
        return output_->IsPlaying(v.id, v.channel);
    }
    if (v.loop) {
        return true;
    }
    return runtime_.time() - v.startedAt < static_cast<double>(v.clip->length());
}

void AudioSystem::OnApplicationPause(bool paused) {
    if (output_) {
        output_->SetPaused(paused);
    }
}

void AudioSystem::Prune() {
    std::erase_if(voices_, [this](const auto& entry) { return !Active(entry.second); });
}

int AudioSystem::Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    Prune();
    // Refusing clips without length also keeps the divisor in PlaybackTime above zero.
    if (!clip || clip->destroyed() || clip->length() <= 0.0f) {
        return 0;
    }
    // Numbers start at 1, leaving 0 to mean no voice. They only rise, so the map's key order is
    // also the order of starting.
    const int id = nextVoice_++;
    Voice& v = voices_[id];
    v.id = id;
    v.clip = clip;
    v.loop = loop;
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    v.startedAt = runtime_.time();
    if (output_) {
        v.channel = output_->Start(id, clip, loop, v.volume);
    }
    return id;
}

void AudioSystem::Stop(int voice) {
    auto it = voices_.find(voice);
    // An unknown number is ignored, since a caller may still hold a voice that Prune has removed.
    if (it == voices_.end()) {
        return;
    }
    if (output_) {
        output_->Stop(voice, it->second.channel);
    }
    voices_.erase(it);
}

void AudioSystem::SetVolume(int voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) {
        return;
    }
    it->second.volume = std::clamp(volume, 0.0f, 1.0f);
    if (output_) {
        output_->SetVolume(voice, it->second.channel, it->second.volume);
    }
}

bool AudioSystem::IsPlaying(int voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && Active(it->second);
}

double AudioSystem::PlaybackTime(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !Active(it->second)) {
        return 0.0;
    }
    const double elapsed = runtime_.time() - it->second.startedAt;
    // A looping clip of 2.5 seconds that started 6 seconds ago is 1 second into its third pass.
    return it->second.loop ? std::fmod(elapsed, static_cast<double>(it->second.clip->length()))
                           : elapsed;
}

std::vector<AudioSystem::PlayingSound> AudioSystem::Playing() const {
    std::vector<PlayingSound> out;
    for (const auto& [id, v] : voices_) {
        if (Active(v)) {
            out.push_back({id, v.clip->name(), v.loop, v.volume, v.startedAt});
        }
    }
    return out;
}

}  // namespace Engine
