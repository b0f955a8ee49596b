#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/scene/fwd.h"
#include "engine/ui/fwd.h"
#include "screens/BtnState.h"
#include "screens/LevelState.h"

namespace Game {

// One numbered level button of the level select. Its picture tells a won level, the level to
// play next and a locked one apart, with pictures of their own for hard levels; a locked level
// also carries a lock, and the level to play next a mark around it. A tap on a locked level
// plays nothing: the button shakes its head. Places beyond the last level are invisible and
// inert.
class LevelBtnItem : public Engine::Component {
    ENGINE_COMPONENT(LevelBtnItem, Engine::Component, "Game.LevelBtnItem")

public:
    Engine::Handle<Engine::Text> text;
    // Pictures of ordinary and of hard levels, for unlocked, nowLv and locking in this order.
    std::vector<BtnState> stes;
    std::vector<BtnState> hardstes;
    // Shown on a locked level, and around the level to play next.
    Engine::Handle<Engine::GameObject> lockMark;
    Engine::Handle<Engine::GameObject> nowMark;
    // The shake of a locked level: how far to each side, for how long in all.
    float shakeDistance = 10.0f;
    float shakeTime = 0.3f;

    void SetLevelId(int id);
    // The click: plays the level, or shakes when it is locked.
    void ToBattle();
    void Shake();
    bool Shaking() const { return shaking_; }

    int LevelId() const { return levelId; }
    LevelState State() const { return ls; }

    static void Reflect(Engine::TypeBuilder<LevelBtnItem>& t);

private:
    // One swing of the shake towards x, then the next; the last comes back to rest.
    void Swing(int step);

    int levelId = 0;
    LevelState ls = LevelState::unlocked;
    Engine::Handle<Engine::Image> image;
    Engine::Handle<Engine::Button> btn;
    bool shaking_ = false;
    float restX_ = 0.0f;
    // The label's size as the template gives it; 0 until the first level is shown.
    int designFontSize = 0;
};

}  // namespace Game
