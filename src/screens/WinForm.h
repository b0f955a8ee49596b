#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/TypeBuilder.h"
#include "framework/forms/BaseUIForm.h"

namespace Game {

// The win popup. It has the player record take the win (GameManager::RecordWin: winning the
// furthest level reached raises it by one and grants 5 coins) and shows what changed; the last
// level of the game shows the completion panel instead of the win panel. The next-level button
// loads the next level, after an interstitial advert every few presses while adverts are on.
class WinForm : public TOOLS::BaseUIForm {
    ENGINE_COMPONENT(WinForm, TOOLS::BaseUIForm, "Game.WinForm")

public:
    Engine::Handle<Engine::GameObject> completePanel;
    Engine::Handle<Engine::GameObject> winPanel;
    float delayTime = 0.3f;
    int showAdAfterWinTimes = 0;
    Engine::Handle<Engine::GameObject> coins;

    // Presses of the next-level button since the last interstitial: one count for the whole
    // run, kept by the run.
    static int& WinTimes();

    void ToMenu();
    void ToNextLevel();
    void JumpToNextScene();

    static void Reflect(Engine::TypeBuilder<WinForm>& t);

protected:
    void Start() override;
};

}  // namespace Game
