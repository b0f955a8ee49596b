/*
 * Shows and flips two player preferences, vibration and colour-blind marks, each drawn as a pair
 * of on and off buttons. The GameManager holds the values and the panel keeps no copy. Each setter
 * flips its value there, redraws through CheckBtnStates and then saves.
 */
#include "screens/PreferencesPanel.h"

#include "engine/scene/SceneFieldCodec.h"
#include "engine/ui/Button.h"
#include "progress/GameManager.h"
#include "screens/SwitchButtons.h"

namespace Game {

ENGINE_DEFINE_COMPONENT(PreferencesPanel)

void PreferencesPanel::Reflect(Engine::TypeBuilder<PreferencesPanel>& t) {
    t.Field("vibrationOn", &PreferencesPanel::vibrationOn)
        .Field("vibrationOff", &PreferencesPanel::vibrationOff)
        .Field("marksOn", &PreferencesPanel::marksOn)
        .Field("marksOff", &PreferencesPanel::marksOff)
        .Operation("SetVibration", &PreferencesPanel::SetVibration)
        .Operation("SetColourBlindMarks", &PreferencesPanel::SetColourBlindMarks)
        .Operation("CheckBtnStates", &PreferencesPanel::CheckBtnStates);
}

void PreferencesPanel::Start() {
    CheckBtnStates();
}

// Redraws both pairs from the stored values, so it can be called at any time, also after a change
// made elsewhere.
void PreferencesPanel::CheckBtnStates() {
    const Preferences& prefs = GameManager::GetInstance()->Prefs();
    SwitchButtons::Show(vibrationOn, vibrationOff, prefs.Vibration);
    SwitchButtons::Show(marksOn, marksOff, prefs.ColourBlindMarks);
}

void PreferencesPanel::SetVibration() {
    const Engine::Handle<GameManager> game = GameManager::GetInstance();
    // A toggle, not a set: both buttons of the pair can share this operation, and two calls
    // restore the old value.
    game->Prefs().Vibration = !game->Prefs().Vibration;
    CheckBtnStates();
    game->SavePreferences();
}

void PreferencesPanel::SetColourBlindMarks() {
    const Engine::Handle<GameManager> game = GameManager::GetInstance();
    game->Prefs().ColourBlindMarks = !game->Prefs().ColourBlindMarks;
    // Must follow the flip, because the buttons are drawn from the stored value.
    CheckBtnStates();
    game->SavePreferences();
}

}  // namespace Game
