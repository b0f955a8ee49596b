/*
 * Fills the popup from the daily record at start and launches today's puzzle from its button.
 * Start reads today's number once and passes it to ShowMonth, so the texts and the calendar agree
 * on the day. ShowMonth makes one item for each place from the template and keeps it in items_.
 * Play selects the puzzle through GameManager's CurrentDaily and then loads the battle scene.
 */
#include "screens/DailyForm.h"

#include "engine/assets/Template.h"
#include "engine/core/CivilDate.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioManager.h"
#include "framework/forms/UIManager.h"
#include "gateways/AnalysisParams.h"
#include "progress/DailyRecord.h"
#include "progress/GameManager.h"
#include "progress/TimeTools.h"
#include "screens/DailyDates.h"
#include "screens/DailyDayItem.h"
#include "screens/SceneNames.h"
#include "services/Analytics.h"

namespace Game {

ENGINE_DEFINE_COMPONENT(DailyForm)

void DailyForm::Reflect(Engine::TypeBuilder<DailyForm>& t) {
    t.Field("monthText", &DailyForm::monthText)
        .Field("streakText", &DailyForm::streakText)
        .Field("rewardText", &DailyForm::rewardText)
        .Field("playLabel", &DailyForm::playLabel)
        .Field("days", &DailyForm::days)
        .Field("dayItem", &DailyForm::dayItem)
        .Field("weekdayTexts", &DailyForm::weekdayTexts)
        .Operation("Play", &DailyForm::Play);
}

void DailyForm::Start() {
    ResetInsetAndSize();
    const int today = TimeTools::GetDateDays();
    const DailyProgress& daily = GameManager::GetInstance()->Daily();
    const bool won = daily.StateOf(today, today) == DailyProgress::DayState::Won;
    if (streakText) {
        streakText->SetArguments({std::to_string(daily.StreakOn(today))});
    }
    if (rewardText) {
        rewardText->SetKey(won ? "daily.solved" : "daily.reward");
        rewardText->SetArguments({std::to_string(DailyProgress::CoinsFor(today))});
    }
    if (playLabel) {
        playLabel->SetKey(won ? "daily.again" : "daily.play");
    }
    for (std::size_t i = 0; i < weekdayTexts.size(); ++i) {
        // An empty entry is skipped without shifting the names after it, since the name comes from
        // the index.
        if (weekdayTexts[i]) {
            weekdayTexts[i]->SetText(DailyDates::WeekdayText(static_cast<int>(i % 7)));
        }
    }
    ShowMonth(today);
}

void DailyForm::ShowMonth(int today) {
    const Engine::CivilDate date = Engine::CivilDate::FromDaysSince2000(today - 1);
    if (monthText) {
        monthText->SetText(DailyDates::MonthText(date.year, date.month));
    }
    // The month's title is already set here, so a missing template or rectangle costs only the
    // calendar's days.
    if (!dayItem || !days) {
        Engine::Log::Error("DailyForm '" + gameObject().name() +
                           "' needs a day template (dayItem) and the calendar's rectangle (days)");
        return;
    }
    const Engine::CivilDate first{date.year, date.month, 1};
    // Adding 1 undoes the subtraction above and turns the engine's count back into a day number,
    // as StateOf is given elsewhere.
    const int firstDay = static_cast<int>(first.DaysSince2000()) + 1;
    const int lead = first.Weekday();
    const DailyProgress& daily = GameManager::GetInstance()->Daily();
    for (int place = 0; place < kPlaces; ++place) {
        const Engine::Handle<Engine::GameObject> go = Engine::GameObject::Instantiate(dayItem);
        if (!go) {
            return;
        }
        go->transform().SetParent(&days->transform(), false);
        const Engine::Handle<DailyDayItem> item = go->GetComponent<DailyDayItem>();
        if (!item) {
            Engine::Log::Error("DailyForm '" + gameObject().name() +
                               "': the day template has no Game.DailyDayItem");
            // The instance already sits in the calendar, so it is removed before giving up;
            // otherwise a place that was never filled in would stay.
            Engine::GameObject::Destroy(go);
            return;
        }
        // lead is the number of empty places before the 1st. For a month of 31 days starting on a
        // Tuesday it is 1: place 0 gives 0 and stays empty, place 1 gives 1, place 31 gives 31,
        // and place 32 gives 32, empty again. The longest case, lead 6 with 31 days, takes 37 of
        // the 42 places.
        const int dayOfMonth = place - lead + 1;
        if (dayOfMonth < 1 || dayOfMonth > first.DaysInMonth()) {
            item->Show(0, DailyProgress::DayState::Before, false);
        } else {
            // With firstDay 100, the 3rd of the month is day 102.
            const int day = firstDay + dayOfMonth - 1;
            item->Show(dayOfMonth, daily.StateOf(day, today), day == today);
        }
        // Empty places are stored too, so an item's index is its place in the calendar.
        items_.push_back(item);
    }
}

void DailyForm::Play() {
    TOOLS::AudioManager::GetInstance()->PlaySound("Popping", true, false);
    // The day is read again because the popup may have stayed open past midnight since Start.
    const int today = TimeTools::GetDateDays();
    if (!DailyProgress::CanPlay(today, today)) {
        return;
    }
    // This has to be set before the scene loads: BattleForm::Start reads it to show the date
    // instead of the level number and to pick the hard look on a Sunday.
    GameManager::GetInstance()->CurrentDaily = today;
    Services::Analytics::CustomEvent("daily_start",
                                     AnalysisParams::RecordDaily(DailyRecord::DateOf(today)));
    TOOLS::UIManager::GetInstance()->LoadScene(SceneNames::kBattleScene);
}

}  // namespace Game
