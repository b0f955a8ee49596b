#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/ui/fwd.h"
#include "screens/BtnState.h"
#include "screens/LevelState.h"

namespace Game {

// One numbered level button of the level select. Its picture tells a won level, the level to
// play next and a locked one apart, with pictures of their own for hard levels; a locked level
// does not react, and places beyond the last level are invisible and inert.
class LevelBtnItem : public Engine::Component {
    ENGINE_COMPONENT(LevelBtnItem, Engine::Component, "Game.LevelBtnItem")

public:
    Engine::Handle<Engine::Text> text;
    // Pictures of ordinary and of hard levels, for unlocked, nowLv and locking in this order.
    std::vector<BtnState> stes;
    std::vector<BtnState> hardstes;

    void SetLevelId(int id);
    // The click: plays the level.
    void ToBattle();

    int LevelId() const { return levelId; }
    LevelState State() const { return ls; }

    static void Reflect(Engine::TypeBuilder<LevelBtnItem>& t);

private:
    int levelId = 0;
    LevelState ls = LevelState::unlocked;
    Engine::Handle<Engine::Image> image;
    Engine::Handle<Engine::Button> btn;
    // The label's size as the template gives it; 0 until the first level is shown.
    int designFontSize = 0;
};

}  // namespace Game
