#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/scene/SceneFieldCodec.h"
#include "screens/LevelState.h"

namespace Game {

// A level button's picture for one state. The record's place in its list decides the state
// it serves; ls is the designer's note of it.
struct BtnState {
    LevelState ls = LevelState::unlocked;
    std::shared_ptr<Engine::Sprite> sp;

    static void Reflect(Engine::RecordBuilder<BtnState>& r) {
        r.Field("ls", &BtnState::ls).Field("sp", &BtnState::sp);
    }
};

}  // namespace Game
