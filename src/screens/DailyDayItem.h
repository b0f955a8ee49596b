#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "engine/render/fwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/ui/fwd.h"
#include "progress/DailyProgress.h"

namespace Game {

// One day of the daily puzzle's month calendar: its number, and a picture for a day won, today,
// a day missed, a day to come or a day before the record; a place outside the month is empty.
class DailyDayItem : public Engine::Component {
    ENGINE_COMPONENT(DailyDayItem, Engine::Component, "Game.DailyDayItem")

public:
    Engine::Handle<Engine::Text> text;
    // The tick on a day won.
    Engine::Handle<Engine::GameObject> wonMark;
    std::shared_ptr<Engine::Sprite> wonSp;
    std::shared_ptr<Engine::Sprite> todaySp;
    std::shared_ptr<Engine::Sprite> missedSp;
    std::shared_ptr<Engine::Sprite> comingSp;
    std::shared_ptr<Engine::Sprite> beforeSp;

    // dayOfMonth 0 is a place outside the month. today marks today's place also once it is won.
    void Show(int dayOfMonth, DailyProgress::DayState state, bool today);

    int DayOfMonth() const { return dayOfMonth_; }
    DailyProgress::DayState State() const { return state_; }

    static void Reflect(Engine::TypeBuilder<DailyDayItem>& t);

private:
    int dayOfMonth_ = 0;
    DailyProgress::DayState state_ = DailyProgress::DayState::Before;
};

}  // namespace Game
