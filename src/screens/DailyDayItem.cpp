/*
 * Draws one calendar place from a day of the month, a state and a today flag, choosing the
 * background sprite, the number and the tick. Show sets them all on each call, so an item can be
 * shown again with other values. The number and the state are kept for the getters even when the
 * image or the text is missing.
 */
#include "screens/DailyDayItem.h"

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Game {

ENGINE_DEFINE_COMPONENT(DailyDayItem)

void DailyDayItem::Reflect(Engine::TypeBuilder<DailyDayItem>& t) {
    t.Field("text", &DailyDayItem::text)
        .Field("wonMark", &DailyDayItem::wonMark)
        .Field("wonSp", &DailyDayItem::wonSp)
        .Field("todaySp", &DailyDayItem::todaySp)
        .Field("missedSp", &DailyDayItem::missedSp)
        .Field("comingSp", &DailyDayItem::comingSp)
        .Field("beforeSp", &DailyDayItem::beforeSp);
}

void DailyDayItem::Show(int dayOfMonth, DailyProgress::DayState state, bool today) {
    dayOfMonth_ = dayOfMonth;
    state_ = state;
    using State = DailyProgress::DayState;
    const Engine::Handle<Engine::Image> image = GetComponent<Engine::Image>();
    if (image) {
        // The order of the tests matters: today's place keeps todaySp once it is won, so the tick
        // alone tells that it is solved, while another won day gets wonSp. A state that matches no
        // test falls to beforeSp.
        const std::shared_ptr<Engine::Sprite>& sprite = today && state == State::Won ? todaySp
                                                        : state == State::Won        ? wonSp
                                                        : state == State::Today      ? todaySp
                                                        : state == State::Missed     ? missedSp
                                                        : state == State::Coming     ? comingSp
                                                                                     : beforeSp;
        image->SetSprite(sprite);
        // A place outside the month is made invisible with alpha 0; the object itself stays
        // active.
        image->SetColor(dayOfMonth > 0 ? Engine::Color::White()
                                       : Engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    }
    if (text) {
        text->gameObject().SetActive(dayOfMonth > 0);
        text->SetText(std::to_string(dayOfMonth));
    }
    if (wonMark) {
        wonMark->SetActive(dayOfMonth > 0 && state == State::Won);
    }
}

}  // namespace Game
