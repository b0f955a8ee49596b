/*
 * Shows today's date and a mark for a won puzzle on a button, and opens the calendar popup from
 * it. Refresh takes both from the clock and the game manager; it runs at start and can be called
 * again as an operation.
 */
#include "screens/DailyButton.h"

#include "engine/assets/Template.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioManager.h"
#include "framework/forms/UIManager.h"
#include "progress/GameManager.h"
#include "progress/TimeTools.h"
#include "screens/DailyDates.h"

namespace Game {

ENGINE_DEFINE_COMPONENT(DailyButton)

void DailyButton::Reflect(Engine::TypeBuilder<DailyButton>& t) {
    t.Field("dateText", &DailyButton::dateText)
        .Field("doneMark", &DailyButton::doneMark)
        .Field("dailyFormPrefab", &DailyButton::dailyFormPrefab)
        .Operation("Refresh", &DailyButton::Refresh)
        .Operation("OpenDaily", &DailyButton::OpenDaily);
}

void DailyButton::Start() {
    Refresh();
}

void DailyButton::Refresh() {
    // The day is read once, so the date and the mark speak of the same day even around midnight.
    const int today = TimeTools::GetDateDays();
    if (dateText) {
        dateText->SetText(DailyDates::DayText(today));
    }
    if (doneMark) {
        // StateOf gets today twice, as the day asked about and as the current day; any state but
        // Won hides the mark.
        doneMark->SetActive(GameManager::GetInstance()->Daily().StateOf(today, today) ==
                            DailyProgress::DayState::Won);
    }
}

void DailyButton::OpenDaily() {
    TOOLS::AudioManager::GetInstance()->PlaySound("Popping", true, false);
    TOOLS::UIManager::GetInstance()->PopForm(dailyFormPrefab);
}

}  // namespace Game
