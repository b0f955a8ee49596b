#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector3.h"
#include "framework/managers/SingletonGroupMB.h"

namespace TOOLS {

// Plays every sound of the game from the one audio bundle: music on one fixed player, effects
// on another (a new effect cuts the one before), plus numbered players for clips that overlap
// and named players a caller controls by name. All players are children of the manager's
// object and survive scene loads with it.
class AudioManager : public SingletonGroupMB<AudioManager> {
    ENGINE_COMPONENT(AudioManager, SingletonGroupMB<AudioManager>, "TOOLS.AudioManager")

public:
    const std::string& AudioAbName() const { return audioAbName; }
    void SetAudioAbName(std::string name) { audioAbName = std::move(name); }

    void PlayMusic(const std::string& name, bool isCache = false, bool isLoop = true);
    void PlaySound(const std::string& name, bool isCache = true, bool isLoop = false);
    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);

    // A new player: numbered ("_AudioClipPlayer_" and its number) without a name, else named.
    Engine::Handle<Engine::AudioSource> CreateAudioPlayer(const std::string& playerName = "");
    void PlayMultipleClip(const std::string& audioName, bool isCache = false, bool isLoop = false);
    void ClearMultipleAudioPlayer();
    std::vector<Engine::Handle<Engine::AudioSource>>& GetMultipleAudioPlayers() {
        return multipleClipPlayers;
    }
    void PlaySpecialClip(const std::string& playerName, const std::string& audioName,
                         bool isCache = false, bool isLoop = false);
    Engine::Handle<Engine::AudioSource> GetSpecialAudioPlayer(const std::string& playName) const;
    void RemoveSpecialAudioPlayer(const std::string& playName);
    void ClearALlSpecialAudioPlayers();
    void PlayClipAtPoint(const std::string& audioName, Engine::Vector3 position,
                         bool isCache = false);

    const Engine::Handle<Engine::AudioSource>& MusicPlayer() const { return musicPlayer; }
    const Engine::Handle<Engine::AudioSource>& SoundPlayer() const { return soundPlayer; }

protected:
    void Awake() override;

private:
    std::shared_ptr<Engine::AudioClip> Clip(const std::string& name, bool isCache);
    Engine::Handle<Engine::AudioSource> MakePlayer(const std::string& objectName);
    void PlayOn(const Engine::Handle<Engine::AudioSource>& player, const std::string& name,
                bool isCache, bool isLoop);

    Engine::Handle<Engine::AudioSource> musicPlayer;
    Engine::Handle<Engine::AudioSource> soundPlayer;
    std::string audioAbName;
    std::vector<Engine::Handle<Engine::AudioSource>> multipleClipPlayers;
    std::map<std::string, Engine::Handle<Engine::AudioSource>> specialClipPlayers;
    // Sounds that cannot be had from the audio bundle, which is open.
    std::set<std::string> unplayable;
};

}  // namespace TOOLS
