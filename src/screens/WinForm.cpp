#include "screens/WinForm.h"

#include "engine/scene/SceneFieldCodec.h"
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
