#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/ui/fwd.h"
#include "framework/forms/BaseUIForm.h"

namespace Game {

// The win popup. It has the player record take the win (GameManager::RecordWin: winning the
// furthest level reached raises it by one and grants 5 coins; the daily puzzle's first win on
// its day pays the day's coins and counts in the streak) and shows what changed, the coins won
// counting up once the popup has come in. The last shipped level shows the completion panel,
// which offers the levels made after it, instead of the win panel; the daily puzzle shows the
// daily panel with the streak. The next-level button loads the next level, after an
// interstitial advert every few presses while adverts are on.
class WinForm : public TOOLS::BaseUIForm {
    ENGINE_COMPONENT(WinForm, TOOLS::BaseUIForm, "Game.WinForm")

public:
    Engine::Handle<Engine::GameObject> completePanel;
    Engine::Handle<Engine::GameObject> winPanel;
    float delayTime = 0.3f;
    int showAdAfterWinTimes = 0;
    Engine::Handle<Engine::GameObject> coins;
    // The coins won count up in this label (its first argument) from 0, starting this many
    // seconds after the popup starts, over coinCountTime seconds.
    Engine::Handle<Engine::LocalizedText> coinLabel;
    float coinCountDelay = 0.0f;
    float coinCountTime = 0.0f;
    // The completion panel's title and button: more levels to come, or every level solved.
    Engine::Handle<Engine::LocalizedText> completeTitle;
    Engine::Handle<Engine::LocalizedText> completeNextLabel;
    Engine::Handle<Engine::GameObject> dailyPanel;
    // The streak after a daily win, "{0}-day streak".
    Engine::Handle<Engine::LocalizedText> streakText;

    // Presses of the next-level button since the last interstitial: one count for the whole
    // run, kept by the run.
    static int& WinTimes();

    void ToMenu();
    void ToNextLevel();
    void JumpToNextScene();

    static void Reflect(Engine::TypeBuilder<WinForm>& t);

protected:
    void Start() override;

private:
    Engine::Routine CountCoins(int won);
};

}  // namespace Game
