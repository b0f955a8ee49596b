#pragma once

#include <memory>
#include <vector>

#include "engine/assets/fwd.h"
#include "engine/core/Handle.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/ui/fwd.h"
#include "framework/forms/BaseUIForm.h"

namespace Game {

class DailyDayItem;

// The daily puzzle's popup: this month's calendar with every day won, missed, today and to
// come, the streak, today's reward and the button that plays today's puzzle (only today's: a
// day cannot be played before it comes, nor after it has gone).
class DailyForm : public TOOLS::BaseUIForm {
    ENGINE_COMPONENT(DailyForm, TOOLS::BaseUIForm, "Game.DailyForm")

public:
    // A month shown as six weeks of seven days, Monday first.
    static constexpr int kPlaces = 42;

    Engine::Handle<Engine::Text> monthText;
    Engine::Handle<Engine::LocalizedText> streakText;
    // "Solve today's puzzle: +{0}", or that it is solved.
    Engine::Handle<Engine::LocalizedText> rewardText;
    Engine::Handle<Engine::LocalizedText> playLabel;
    // The calendar's days are made from the template inside it, Monday first.
    Engine::Handle<Engine::RectTransform> days;
    std::shared_ptr<Engine::Template> dayItem;
    // The weekday names over the calendar, Monday first.
    std::vector<Engine::Handle<Engine::Text>> weekdayTexts;

    void Play();

    const std::vector<Engine::Handle<DailyDayItem>>& DayItems() const { return items_; }

    static void Reflect(Engine::TypeBuilder<DailyForm>& t);

protected:
    void Start() override;

private:
    void ShowMonth(int today);

    std::vector<Engine::Handle<DailyDayItem>> items_;
};

}  // namespace Game
