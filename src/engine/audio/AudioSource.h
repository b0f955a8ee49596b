#pragma once

#include <memory>

#include "engine/audio/fwd.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

// Plays a clip: once, or looping until stopped. Disabling or destroying the source stops it.
// With playOnAwake set it starts its clip whenever it becomes enabled.
class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource, Component, "Engine.AudioSource")

public:
    static void Reflect(TypeBuilder<AudioSource>& t);

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A new clip takes effect with the next Play; the running one goes on until then.
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    // Clamped to 0..1; a playing clip changes at once.
    void SetVolume(float volume);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

    // Starts the clip from its beginning (restarting it when it plays); with no clip the source
    // falls silent.
    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds into the playing clip.
    float time() const;

    // Plays the clip once on a temporary object at the position, which removes itself when the
    // clip has ended.
    static void PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vector3 position,
                                float volume = 1.0f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool playOnAwake_ = true;
    int voice_ = 0;
};

}  // namespace Engine
