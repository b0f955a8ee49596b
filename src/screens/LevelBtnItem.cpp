/*
 * Dresses one level button for a given level and answers taps on it. SetLevelId compares the level
 * with the furthest one reached, stores the resulting state and sets picture, label, marks and
 * visibility from it. ToBattle trusts that stored state, so SetLevelId must have run for the
 * current level first. Shake and Swing move the button sideways through a chain of short tweens,
 * each starting the next.
 */
#include "screens/LevelBtnItem.h"

#include <iterator>

#include "engine/anim/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioManager.h"
#include "framework/forms/UIManager.h"
#include "progress/GameManager.h"
#include "screens/SceneNames.h"

namespace Game {

ENGINE_DEFINE_COMPONENT(LevelBtnItem)

void LevelBtnItem::Reflect(Engine::TypeBuilder<LevelBtnItem>& t) {
    t.Field("text", &LevelBtnItem::text)
        .Field("stes", &LevelBtnItem::stes)
        .Field("hardstes", &LevelBtnItem::hardstes)
        .Field("lockMark", &LevelBtnItem::lockMark)
        .Field("nowMark", &LevelBtnItem::nowMark)
        .Field("shakeDistance", &LevelBtnItem::shakeDistance)
        .Field("shakeTime", &LevelBtnItem::shakeTime)
        .Operation("SetLevelId", &LevelBtnItem::SetLevelId)
        .Operation("ToBattle", &LevelBtnItem::ToBattle)
        .Operation("Shake", &LevelBtnItem::Shake);
}

// Can be called again and again as a page is refilled, so each call sets every visible part rather
// than assuming a fresh button.
void LevelBtnItem::SetLevelId(int id) {
    levelId = id;
    if (text) {
        // Four digits, past the shipped levels, take a smaller size to stay on the button.
        if (designFontSize == 0) {
            // Kept once from the untouched label. Reading the current size on every call would
            // shrink it repeatedly, 40 to 30 to 22.
            designFontSize = text->fontSize;
        }
        text->fontSize = id >= 1000 ? designFontSize * 3 / 4 : designFontSize;
        text->SetText(std::to_string(id));
    }
    const Engine::Handle<GameManager> game = GameManager::GetInstance();
    const int listed = game->ListedLevels();
    if (!image) {
        image = GetComponent<Engine::Image>();
    }
    if (!btn) {
        btn = GetComponent<Engine::Button>();
    }
    const int reached = game->GD().Level;
    // With level 5 reached, level 4 is unlocked, 5 is nowLv and 6 is locking.
    ls = levelId < reached ? LevelState::unlocked
                           : (levelId == reached ? LevelState::nowLv : LevelState::locking);
    // The picture is set on every call: a page refilled with other levels can keep its state
    // and still change between an ordinary and a hard level.
    const std::vector<BtnState>& pictures = GameManager::IsHardLevel(levelId) ? hardstes : stes;
    const auto index = static_cast<std::size_t>(ls);
    // The enum value is the index into the list; a list that is too short leaves the old sprite in
    // place.
    if (image && index < pictures.size()) {
        image->SetSprite(pictures[index].sp);
    }
    const bool beyond = levelId > listed;
    // A locked level takes the tap, to say that it is locked.
    if (btn) {
        btn->SetEnabled(!beyond);
    }
    if (lockMark) {
        lockMark->SetActive(!beyond && ls == LevelState::locking);
    }
    if (nowMark) {
        nowMark->SetActive(!beyond && ls == LevelState::nowLv);
    }
    if (image) {
        // The picture turns transparent while the button's own object stays active; a later call
        // with a listed level restores it.
        image->SetColor(beyond ? Engine::Color(1.0f, 1.0f, 1.0f, 0.0f) : Engine::Color::White());
    }
    if (text) {
        text->gameObject().SetActive(!beyond);
    }
}

void LevelBtnItem::ToBattle() {
    if (ls == LevelState::locking) {
        Shake();
        return;
    }
    TOOLS::AudioManager::GetInstance()->PlaySound("Popping", true, false);
    const Engine::Handle<GameManager> game = GameManager::GetInstance();
    game->CurrentLevel = levelId;
    // A daily puzzle left selected would otherwise accompany the numbered level; the first-level
    // guide, for one, stays away while CurrentDaily is set.
    game->CurrentDaily.reset();
    TOOLS::UIManager::GetInstance()->LoadScene(SceneNames::kBattleScene);
}

void LevelBtnItem::Shake() {
    // A second tap during a shake would take a shifted x as the rest position, and the button
    // would end up displaced.
    if (shaking_) {
        return;
    }
    shaking_ = true;
    restX_ = transform().localPosition().x;
    Swing(0);
}

// With restX_ at 100, a distance of 10 and 0.3 seconds in all, the button goes to 110, 90, 105 and
// 100, taking 0.075 seconds each. The call with step 4 finds nothing left and allows the next
// shake.
void LevelBtnItem::Swing(int step) {
    // Right, left, a smaller right, home: four swings of equal time.
    static constexpr float kReach[] = {1.0f, -1.0f, 0.5f, 0.0f};
    constexpr int kSwings = static_cast<int>(std::size(kReach));
    if (step >= kSwings) {
        shaking_ = false;
        return;
    }
    const float to = restX_ + kReach[step] * shakeDistance;
    // The tween's callback may come after the button is gone, so it checks this handle before
    // going on.
    const Engine::Handle<LevelBtnItem> self(this);
    Engine::Tween::LocalMoveX(transform(), to, shakeTime / kSwings)
        ->SetEase(Engine::Ease::InOutQuad)
        .OnComplete([self, step] {
            if (self) {
                self->Swing(step + 1);
            }
        });
}

}  // namespace Game
