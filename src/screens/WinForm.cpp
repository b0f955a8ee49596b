#include "screens/WinForm.h"

#include <cmath>
#include <string>

#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/Time.h"
#include "engine/ui/LocalizedText.h"
#include "framework/forms/UIManager.h"
#include "gateways/ATAdManager.h"
#include "gateways/AnalysisParams.h"
#include "progress/GameManager.h"
#include "screens/CoinsGroup.h"
#include "screens/SceneNames.h"
#include "screens/ScreensRunState.h"
#include "services/Analytics.h"

namespace Game {

ENGINE_DEFINE_COMPONENT(WinForm)

void WinForm::Reflect(Engine::TypeBuilder<WinForm>& t) {
    t.Field("completePanel", &WinForm::completePanel)
        .Field("winPanel", &WinForm::winPanel)
        .Field("delayTime", &WinForm::delayTime)
        .Field("showAdAfterWinTimes", &WinForm::showAdAfterWinTimes)
        .Field("coins", &WinForm::coins)
        .Field("coinLabel", &WinForm::coinLabel)
        .Field("coinCountDelay", &WinForm::coinCountDelay)
        .Field("coinCountTime", &WinForm::coinCountTime)
        .Operation("ToMenu", &WinForm::ToMenu)
        .Operation("ToNextLevel", &WinForm::ToNextLevel)
        .Operation("JumpToNextScene", &WinForm::JumpToNextScene);
}

int& WinForm::WinTimes() {
    return Engine::Runtime::Current().Service<ScreensRunState>().WinTimes;
}

void WinForm::Start() {
    ResetInsetAndSize();
    const Engine::Handle<GameManager> game = GameManager::GetInstance();
    const WinResult won = game->RecordWin();
    if (won.levelUp) {
        CoinsGroup::RaiseCoinMessage(won.coins > 0);
        if (coins) {
            coins->SetActive(true);
        }
        if (coinLabel) {
            StartCoroutine(CountCoins(won.coins));
        }
        Services::Analytics::LevelUp(won.level, AnalysisParams::RecordVersion());
    }
    const bool last = game->CurrentLevel == game->MaxLevel;
    if (winPanel) {
        winPanel->SetActive(!last);
    }
    if (completePanel) {
        completePanel->SetActive(last);
    }
}

Engine::Routine WinForm::CountCoins(int won) {
    coinLabel->SetArguments({"0"});
    co_await Engine::WaitForSeconds{coinCountDelay};
    const double start = Engine::Time::time();
    for (;;) {
        const double t =
            coinCountTime > 0.0f ? (Engine::Time::time() - start) / coinCountTime : 1.0;
        const int shown = t >= 1.0 ? won : static_cast<int>(std::floor(won * t));
        if (coinLabel) {
            coinLabel->SetArguments({std::to_string(shown)});
        }
        if (t >= 1.0) {
            co_return;
        }
        co_await Engine::WaitForNextFrame{};
    }
}

void WinForm::ToMenu() {
    TOOLS::UIManager::GetInstance()->LoadScene(SceneNames::kMainScene);
}

void WinForm::ToNextLevel() {
    const Engine::Handle<GameManager> game = GameManager::GetInstance();
    if (game->CurrentLevel < game->MaxLevel) {
        game->CurrentLevel += 1;
    }
    int& winTimes = WinTimes();
    winTimes += 1;
    if (game->GD().HasAds && winTimes > showAdAfterWinTimes) {
        winTimes = 0;
        ATAdManager::GetInstance()->showInterstitialAd("");
        AddMask();
        Invoke("JumpToNextScene", delayTime);
    } else {
        JumpToNextScene();
    }
}

void WinForm::JumpToNextScene() {
    TOOLS::UIManager::GetInstance()->LoadScene(SceneNames::kBattleScene);
}

}  // namespace Game
