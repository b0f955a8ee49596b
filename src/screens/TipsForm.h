#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/TypeBuilder.h"
#include "framework/forms/BaseUIForm.h"

namespace Game {

// A short notice (not enough coins, or no video available) that closes itself after a while.
// Both notices are hidden in the template; the opener shows one.
class TipsForm : public TOOLS::BaseUIForm {
    ENGINE_COMPONENT(TipsForm, TOOLS::BaseUIForm, "Game.TipsForm")

public:
    Engine::Handle<Engine::GameObject> cointips;
    Engine::Handle<Engine::GameObject> networktips;
    float hideTime = 1.0f;

    void ShowCoinTips();
    void ShowNetworkTips();
    void CloseTips();

    static void Reflect(Engine::TypeBuilder<TipsForm>& t);

protected:
    void Start() override;
};

}  // namespace Game
