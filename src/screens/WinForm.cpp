/*
 * Start records the win once, and that one result drives the coin display, the analytics events
 * and the choice of one panel out of three. The coin count then runs on over later frames as a
 * coroutine. The buttons come in separately: ToMenu leaves at once, while ToNextLevel moves
 * CurrentLevel on before the battle scene is loaded, directly or after an advert and a delay. The
 * press count lives in a service of the run, so it outlasts this popup.
 */
#include "screens/WinForm.h"

#include <cmath>
#include <string>

#include "board/LevelSource.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/Time.h"
#include "engine/ui/LocalizedText.h"
#include "framework/forms/UIManager.h"
#include "gateways/ATAdManager.h"
#include "gateways/AnalysisParams.h"
#include "progress/DailyRecord.h"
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
        .Field("completeTitle", &WinForm::completeTitle)
        .Field("completeNextLabel", &WinForm::completeNextLabel)
        .Field("dailyPanel", &WinForm::dailyPanel)
        .Field("streakText", &WinForm::streakText)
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
    // A win that pays nothing leaves the coin object and its label as the template has them.
    if (won.coins > 0) {
        CoinsGroup::RaiseCoinMessage(true);
        if (coins) {
            coins->SetActive(true);
        }
        if (coinLabel) {
            StartCoroutine(CountCoins(won.coins));
        }
    }
    if (won.levelUp) {
        Services::Analytics::LevelUp(won.level, AnalysisParams::RecordVersion());
    }
    if (won.daily) {
        // Only a daily win that paid coins is sent as an event; a repeat win sends nothing but
        // still shows the streak.
        if (won.coins > 0) {
            Services::Analytics::CustomEvent(
                "daily_win",
                AnalysisParams::RecordDaily(DailyRecord::DateOf(*game->CurrentDaily), won.streak));
        }
        if (streakText) {
            streakText->SetArguments({std::to_string(won.streak)});
        }
    } else if (game->CurrentLevel >= game->MaxLevel && game->CurrentLevel < game->LastPlayable()) {
        // The next level is made, not shipped: it is made while this popup is up.
        LevelSource::Current().MakeAhead(game->CurrentLevel + 1);
    }
    // With MaxLevel 50, winning level 50 gives the completion panel, levels 49 and 51 the win
    // panel; a daily win gives neither.
    const bool last = !won.daily && game->CurrentLevel == game->MaxLevel;
    if (winPanel) {
        winPanel->SetActive(!won.daily && !last);
    }
    if (completePanel) {
        completePanel->SetActive(last);
    }
    if (last) {
        // After the shipped levels the made ones follow, if the game makes any.
        const bool more = game->CurrentLevel < game->LastPlayable();
        if (completeTitle) {
            completeTitle->SetKey(more ? "win.more.title" : "win.complete");
        }
        if (completeNextLabel) {
            completeNextLabel->SetKey(more ? "win.more" : "win.replay");
        }
    }
    if (dailyPanel) {
        dailyPanel->SetActive(won.daily);
    }
}

Engine::Routine WinForm::CountCoins(int won) {
    coinLabel->SetArguments({"0"});
    co_await Engine::WaitForSeconds{coinCountDelay};
    const double start = Engine::Time::time();
    for (;;) {
        // A count time of zero or less goes straight to the full amount instead of dividing by
        // zero.
        const double t =
            coinCountTime > 0.0f ? (Engine::Time::time() - start) / coinCountTime : 1.0;
        // Rounds down while counting: 5 coins halfway through show 2. From t = 1 on the exact
        // amount is used, so a late frame can't overshoot.
        const int shown = t >= 1.0 ? won : static_cast<int>(std::floor(won * t));
        // Checked again on each pass, as the label may have gone while the coroutine was
        // suspended.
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
    // After the shipped levels come the made ones; on the last level there is it stays.
    if (game->CurrentLevel < game->LastPlayable()) {
        game->CurrentLevel += 1;
    }
    // A reference into the run's service, so the changes below are kept after this form is gone.
    int& winTimes = WinTimes();
    winTimes += 1;
    // The comparison is strict: a threshold of 2 shows the advert on the third press, 0 on each
    // press. Presses made while adverts are off still count.
    if (game->GD().HasAds && winTimes > showAdAfterWinTimes) {
        winTimes = 0;
        ATAdManager::GetInstance()->showInterstitialAd("");
        AddMask();
        // The scene change waits for delayTime only, not for the advert to be closed.
        Invoke("JumpToNextScene", delayTime);
    } else {
        JumpToNextScene();
    }
}

void WinForm::JumpToNextScene() {
    TOOLS::UIManager::GetInstance()->LoadScene(SceneNames::kBattleScene);
}

}  // namespace Game
