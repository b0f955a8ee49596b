/*
 * Flips the music and sound settings in the player record, then brings the buttons, the volume and
 * the save file in line. The record is the only state: the Check methods read it afresh, so a
 * setter must flip the flag before it calls them.
 */
#include "screens/AudioPanel.h"

#include "engine/scene/SceneFieldCodec.h"
#include "engine/ui/Button.h"
#include "framework/audio/AudioManager.h"
#include "progress/GameManager.h"
#include "screens/SwitchButtons.h"

namespace Game {

ENGINE_DEFINE_COMPONENT(AudioPanel)

void AudioPanel::Reflect(Engine::TypeBuilder<AudioPanel>& t) {
    t.Field("musicOn", &AudioPanel::musicOn)
        .Field("musicOff", &AudioPanel::musicOff)
        .Field("soundOn", &AudioPanel::soundOn)
        .Field("soundOff", &AudioPanel::soundOff)
        .Operation("SetMusic", &AudioPanel::SetMusic)
        .Operation("SetSound", &AudioPanel::SetSound)
        .Operation("CheckMusicBtnState", &AudioPanel::CheckMusicBtnState)
        .Operation("CheckSoundBtnState", &AudioPanel::CheckSoundBtnState);
}

// Only the buttons are matched to the record here; the volume is set when a switch is pressed.
void AudioPanel::Start() {
    CheckMusicBtnState();
    CheckSoundBtnState();
}

void AudioPanel::CheckMusicBtnState() {
    SwitchButtons::Show(musicOn, musicOff, GameManager::GetInstance()->GD().MusicEnable);
}

void AudioPanel::CheckSoundBtnState() {
    SwitchButtons::Show(soundOn, soundOff, GameManager::GetInstance()->GD().SoundEnable);
}

void AudioPanel::SetMusic() {
    const Engine::Handle<GameManager> game = GameManager::GetInstance();
    GameData& gd = game->GD();
    gd.MusicEnable = !gd.MusicEnable;
    CheckMusicBtnState();
    // The volume follows the flag just flipped: 1 for on, 0 for off.
    TOOLS::AudioManager::GetInstance()->SetMusicVolume(gd.MusicEnable ? 1.0f : 0.0f);
    game->Save();
}

void AudioPanel::SetSound() {
    const Engine::Handle<GameManager> game = GameManager::GetInstance();
    GameData& gd = game->GD();
    gd.SoundEnable = !gd.SoundEnable;
    CheckSoundBtnState();
    TOOLS::AudioManager::GetInstance()->SetSoundVolume(gd.SoundEnable ? 1.0f : 0.0f);
    game->Save();
}

}  // namespace Game
