/*
 * Fills in the battle screen once at start, then reacts to button presses, the win message and a
 * flag raised by the video reward. Both ways to a hint end in DoTips: coins reach it directly,
 * while a video reaches it through needAdShowTips, which Update polls. Purchases compare the
 * balance with the price before spending through CoinsGroup::AddCoins, and a refused request goes
 * to PopTips. The listener added in Start is removed in OnDestroy, and the touch messages follow
 * the component's enabling and disabling.
 */
#include "screens/BattleForm.h"

#include <optional>

#include "board/Battle.h"
#include "board/GameDefine.h"
#include "engine/assets/Template.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "framework/forms/UIManager.h"
#include "framework/messaging/MessageCenter.h"
#include "gateways/ATAdManager.h"
#include "gateways/AnalysisParams.h"
#include "progress/GameManager.h"
#include "screens/CoinsGroup.h"
#include "screens/DailyDates.h"
#include "screens/TipsForm.h"
#include "services/Analytics.h"

namespace Game {

ENGINE_DEFINE_COMPONENT(BattleForm)

void BattleForm::Reflect(Engine::TypeBuilder<BattleForm>& t) {
    // adTipsBtn and adtipsBtn are two fields that differ only in the case of one letter: the first
    // is the object shown and hidden, the second the button that loses its interactable flag.
    // Start passes "ShowAdTipsBtn" to Invoke as text, so that string and the operation name here
    // have to change together.
    t.Field("winFormPrefab", &BattleForm::winFormPrefab)
        .Field("tipsFormPrefab", &BattleForm::tipsFormPrefab)
        .Field("leveltext", &BattleForm::leveltext)
        .Field("levelCaption", &BattleForm::levelCaption)
        .Field("adTipsShowTime", &BattleForm::adTipsShowTime)
        .Field("adTipsBtn", &BattleForm::adTipsBtn)
        .Field("battle", &BattleForm::battle)
        .Field("tipsPrice", &BattleForm::tipsPrice)
        .Field("hardtipsPrice", &BattleForm::hardtipsPrice)
        .Field("tipsBtn", &BattleForm::tipsBtn)
        .Field("adtipsBtn", &BattleForm::adtipsBtn)
        .Field("removeVirtualBtn", &BattleForm::removeVirtualBtn)
        .Field("bg", &BattleForm::bg)
        .Field("battleHardSprite", &BattleForm::battleHardSprite)
        .Operation("ShowTipsWithCoin", &BattleForm::ShowTipsWithCoin)
        .Operation("ShowTipsWithAD", &BattleForm::ShowTipsWithAD)
        .Operation("RemoveVirtualShape", &BattleForm::RemoveVirtualShape)
        .Operation("ResetAllShapes", &BattleForm::ResetAllShapes)
        .Operation("ShowAdTipsBtn", &BattleForm::ShowAdTipsBtn)
        .Operation("DoTips", &BattleForm::DoTips);
}

void BattleForm::Start() {
    const Engine::Handle<GameManager> game = GameManager::GetInstance();
    const int level = game->CurrentLevel;
    const std::optional<int> daily = game->CurrentDaily;
    // Sunday's puzzle, the hardest of the week, looks like a hard level.
    const bool hard = daily ? DailyProgress::IsSunday(*daily) : GameManager::IsHardLevel(level);
    if (hard && bg && battleHardSprite) {
        bg->SetSprite(battleHardSprite);
    }
    // The delegate is kept in winEvent because OnDestroy must hand it back to unregister it.
    winEvent = TOOLS::MessagingDelegate::Bind(this, &BattleForm::OnWin);
    TOOLS::MessageCenter::AddMessageListener(GameDefine::WIN_EVENT, winEvent);
    if (leveltext) {
        leveltext->SetText(daily ? DailyDates::DayText(*daily) : std::to_string(level));
    }
    if (levelCaption && daily) {
        levelCaption->SetKey("battle.daily");
    }
    // Without a board, or with no decoys on it, the button is hidden.
    if (removeVirtualBtn) {
        removeVirtualBtn->gameObject().SetActive(battle && battle->CheckHasVirtualShape());
    }
    Invoke("ShowAdTipsBtn", adTipsShowTime);
}

void BattleForm::Update() {
    // exchange reads and clears the flag in one step, so a reward arriving between a separate load
    // and store cannot be lost, and one raised flag gives one DoTips call.
    if (needAdShowTips->exchange(false, std::memory_order_acq_rel)) {
        DoTips();
        if (adTipsBtn) {
            adTipsBtn->SetActive(false);
        }
    }
}

void BattleForm::OnEnable() {
    TOOLS::MessageCenter::SendMessage(GameDefine::TOUCH_EVENT, true);
}

void BattleForm::OnDisable() {
    TOOLS::MessageCenter::SendMessage(GameDefine::TOUCH_EVENT, false);
}

void BattleForm::OnDestroy() {
    // winEvent is still empty when the object goes before Start has run.
    if (winEvent) {
        TOOLS::MessageCenter::RemoveMessageListener(GameDefine::WIN_EVENT, winEvent);
    }
}

void BattleForm::OnWin(std::any) {
    TOOLS::UIManager::GetInstance()->PopForm(winFormPrefab);
}

// coins true tells of too small a balance, false of no video being ready.
void BattleForm::PopTips(bool coins) {
    const Engine::Handle<TipsForm> tips =
        TOOLS::UIManager::GetInstance()->PopForm<TipsForm>(tipsFormPrefab);
    if (!tips) {
        return;
    }
    if (coins) {
        tips->ShowCoinTips();
    } else {
        tips->ShowNetworkTips();
    }
}

void BattleForm::ShowTipsWithCoin() {
    const Engine::Handle<GameManager> game = GameManager::GetInstance();
    // A balance equal to the price is enough: with tipsPrice 50, 50 coins pass and leave 0, while
    // 49 open the popup.
    if (game->GD().Coin < tipsPrice) {
        PopTips(true);
        return;
    }
    Services::Analytics::CustomEvent("tips_coins", AnalysisParams::RecordLevel(game->CurrentLevel));
    CoinsGroup::AddCoins(-tipsPrice, true);
    DoTips();
}

void BattleForm::ShowTipsWithAD() {
    // The level is taken now: the reward may come on another thread, which must not read the
    // game manager, and the level does not change while this scene lives.
    const int level = GameManager::GetInstance()->CurrentLevel;
    Services::Analytics::AdStart(true, AnalysisParams::RecordAd("tips_ad", level));
    const Engine::Handle<ATAdManager> ads = ATAdManager::GetInstance();
    if (!ads->isVideoReady()) {
        PopTips(false);
        return;
    }
    // The lambda captures its own reference to the flag and a copy of the level, not this, so it
    // touches no member of the screen. Its release store pairs with the acquire in Update's
    // exchange.
    const std::shared_ptr<std::atomic<bool>> flag = needAdShowTips;
    ads->showVideo(
        [flag, level](int) {
            Services::AnalyticsParameters params;
            Services::Analytics::AdComplete(true,
                                            AnalysisParams::RecordAdInto(params, "tips_ad", level));
            flag->store(true, std::memory_order_release);
        },
        "");
}

void BattleForm::RemoveVirtualShape() {
    const Engine::Handle<GameManager> game = GameManager::GetInstance();
    if (game->GD().Coin < hardtipsPrice) {
        PopTips(true);
        return;
    }
    Services::Analytics::CustomEvent("remove_virtual_shape",
                                     AnalysisParams::RecordLevel(game->CurrentLevel));
    CoinsGroup::AddCoins(-hardtipsPrice, true);
    // The button is switched off only when the board exists and its call returns false; a true
    // result leaves it usable for another purchase.
    if (battle && !battle->RemoveVirtualShape() && removeVirtualBtn) {
        removeVirtualBtn->interactable = false;
    }
}

void BattleForm::ResetAllShapes() {
    if (battle) {
        battle->ResetAllShapes();
    }
}

void BattleForm::ShowAdTipsBtn() {
    if (adTipsBtn) {
        adTipsBtn->SetActive(true);
    }
}

// Both hint buttons go dead together once GetTips returns true, whichever way the hint was
// obtained, and nothing in this class turns them on again. A false result leaves them as they
// were.
void BattleForm::DoTips() {
    if (battle && battle->GetTips()) {
        if (tipsBtn) {
            tipsBtn->interactable = false;
        }
        if (adtipsBtn) {
            adtipsBtn->interactable = false;
        }
    }
}

}  // namespace Game
