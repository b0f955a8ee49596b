/*
 * Plays clips from the one bundle named by audioAbName, through audio sources created as children
 * of this object. Music and sound have one fixed player each, whose clip is replaced at every
 * play; overlapping clips use a pool that grows when no player is idle, and named players are kept
 * in a map. Each play gets its clip from Clip, so the bundle has to be loaded in
 * AssetBoundleManager beforehand.
 */
#include "framework/audio/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/assets/AssetBoundleManager.h"

namespace TOOLS {

ENGINE_DEFINE_COMPONENT(AudioManager)

namespace {

// First the minimum with 1, then the maximum with 0: a volume that is not a number ends as 1.
float ClampVolume(float volume) {
    // The direction of the test matters: NaN < 1 is false, so NaN becomes 1, while volume > 1.0f ?
    // 1.0f : volume would let it through to end as 0. For plain numbers, 1.7 gives 1 and -0.2
    // gives 0.
    const float capped = volume < 1.0f ? volume : 1.0f;
    return capped > 0.0f ? capped : 0.0f;
}

}  // namespace

void AudioManager::Awake() {
    musicPlayer = MakePlayer("_MusicPlayer");
    soundPlayer = MakePlayer("_SoundPlayer");
}

Engine::Handle<Engine::AudioSource> AudioManager::MakePlayer(const std::string& objectName) {
    Engine::Handle<Engine::GameObject> object = Engine::GameObject::Create(objectName);
    Engine::Handle<Engine::AudioSource> source = object->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    object->transform().SetParent(&transform(), true);
    return source;
}

std::shared_ptr<Engine::AudioClip> AudioManager::Clip(const std::string& name, bool isCache) {
    if (unplayable.count(name) != 0) {
        return nullptr;
    }
    const Engine::Handle<AssetBoundleManager> store = AssetBoundleManager::GetInstance();
    std::shared_ptr<Engine::AudioClip> clip =
        store->LoadAsset<Engine::AudioClip>(audioAbName, name, isCache);
    // A sound its open bundle lacks, or holds broken, stays so: the store's line comes once,
    // not at every play.
    if (!clip && store->CachedBundle(audioAbName)) {
        // Recorded only while the bundle is open. A name asked for before the bundle is loaded
        // stays out of the set and can succeed later.
        unplayable.insert(name);
    }
    return clip;
}

void AudioManager::PlayOn(const Engine::Handle<Engine::AudioSource>& player,
                          const std::string& name, bool isCache, bool isLoop) {
    if (audioAbName.empty()) {
        Engine::Log::Error("AudioAbName Is Null Or Empty!");
    }
    std::shared_ptr<Engine::AudioClip> clip = Clip(name, isCache);
    if (!player) {
        return;
    }
    // The clip may be null here. The old clip is then stopped all the same and the player is left
    // with none, whereas PlayMultipleClip and PlaySpecialClip return early.
    if (player->isPlaying()) {
        player->Stop();
    }
    player->SetClip(std::move(clip));
    player->SetLoop(isLoop);
    player->Play();
}

void AudioManager::PlayMusic(const std::string& name, bool isCache, bool isLoop) {
    PlayOn(musicPlayer, name, isCache, isLoop);
}

void AudioManager::PlaySound(const std::string& name, bool isCache, bool isLoop) {
    PlayOn(soundPlayer, name, isCache, isLoop);
}

void AudioManager::SetMusicVolume(float volume) {
    // The player exists only once Awake has run; a volume set before that is dropped, not kept for
    // later.
    if (musicPlayer) {
        musicPlayer->SetVolume(ClampVolume(volume));
    }
}

void AudioManager::SetSoundVolume(float volume) {
    if (soundPlayer) {
        soundPlayer->SetVolume(ClampVolume(volume));
    }
}

Engine::Handle<Engine::AudioSource> AudioManager::CreateAudioPlayer(const std::string& playerName) {
    if (playerName.empty()) {
        // An empty name asks for a pool player, numbered by the pool's size: the first is
        // "_AudioClipPlayer_0", the next "_AudioClipPlayer_1".
        Engine::Handle<Engine::AudioSource> player =
            MakePlayer("_AudioClipPlayer_" + std::to_string(multipleClipPlayers.size()));
        multipleClipPlayers.push_back(player);
        return player;
    }
    if (Engine::Handle<Engine::AudioSource> existing = GetSpecialAudioPlayer(playerName)) {
        Engine::Log::Error("An audio player named \"" + playerName +
                           "\" exists already; it is used again");
        return existing;
    }
    Engine::Handle<Engine::AudioSource> player = MakePlayer(playerName);
    // Assignment, not emplace, so that an entry whose handle has gone empty is replaced by the new
    // player.
    specialClipPlayers[playerName] = player;
    return player;
}

void AudioManager::PlayMultipleClip(const std::string& audioName, bool isCache, bool isLoop) {
    std::shared_ptr<Engine::AudioClip> clip = Clip(audioName, isCache);
    // Tested before a player is chosen, so a missing clip does not add one to the pool.
    if (!clip) {
        return;
    }
    Engine::Handle<Engine::AudioSource> player;
    // Takes the first idle player. With players 0 and 1 busy and 2 idle, 2 is used; with all three
    // busy, a fourth is created and joins the pool.
    for (const auto& candidate : multipleClipPlayers) {
        if (candidate && !candidate->isPlaying()) {
            player = candidate;
            break;
        }
    }
    if (!player) {
        player = CreateAudioPlayer("");
    }
    player->SetClip(std::move(clip));
    player->SetLoop(isLoop);
    player->Play();
}

void AudioManager::ClearMultipleAudioPlayer() {
    for (const auto& player : multipleClipPlayers) {
        if (player) {
            // The whole object is destroyed, not just the source, because MakePlayer creates one
            // object per player. Empty handles are skipped, and after the clear the numbering
            // starts at 0 again.
            Engine::GameObject::Destroy(Engine::MakeHandle(&player->gameObject()));
        }
    }
    multipleClipPlayers.clear();
}

void AudioManager::PlaySpecialClip(const std::string& playerName, const std::string& audioName,
                                   bool isCache, bool isLoop) {
    std::shared_ptr<Engine::AudioClip> clip = Clip(audioName, isCache);
    if (!clip) {
        return;
    }
    // Calls with the same playerName share one source, so a new clip takes the place of the one
    // set before.
    Engine::Handle<Engine::AudioSource> player = GetSpecialAudioPlayer(playerName);
    if (!player) {
        player = CreateAudioPlayer(playerName);
    }
    player->SetClip(std::move(clip));
    player->SetLoop(isLoop);
    player->Play();
}

Engine::Handle<Engine::AudioSource> AudioManager::GetSpecialAudioPlayer(
    const std::string& playName) const {
    auto it = specialClipPlayers.find(playName);
    return it == specialClipPlayers.end() ? nullptr : it->second;
}

void AudioManager::RemoveSpecialAudioPlayer(const std::string& playName) {
    auto it = specialClipPlayers.find(playName);
    if (it == specialClipPlayers.end()) {
        return;
    }
    if (it->second) {
        Engine::GameObject::Destroy(Engine::MakeHandle(&it->second->gameObject()));
    }
    // Erased after the destroy, which still needs the handle in the entry.
    specialClipPlayers.erase(it);
}

void AudioManager::ClearALlSpecialAudioPlayers() {
    for (const auto& [name, player] : specialClipPlayers) {
        if (player) {
            Engine::GameObject::Destroy(Engine::MakeHandle(&player->gameObject()));
        }
    }
    specialClipPlayers.clear();
}

void AudioManager::PlayClipAtPoint(const std::string& audioName, Engine::Vector3 position,
                                   bool isCache) {
    if (std::shared_ptr<Engine::AudioClip> clip = Clip(audioName, isCache)) {
        // None of this manager's players is involved, so the volume setters and the clear methods
        // do not reach this sound.
        Engine::AudioSource::PlayClipAtPoint(clip, position);
    }
}

}  // namespace TOOLS
