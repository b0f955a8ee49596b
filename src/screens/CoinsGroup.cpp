/*
 * Changes the coin balance in the game manager and keeps a text showing it. AddCoins updates the
 * balance first and then sends COIN_EVENT; a display that hears it queues a callback, and the
 * callback redraws the text. The balance is read afresh on each redraw, so the message carries
 * only whether coins came in.
 */
#include "screens/CoinsGroup.h"

#include "board/GameDefine.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioManager.h"
#include "framework/messaging/CallbackUpdater.h"
#include "framework/messaging/MessageCenter.h"
#include "framework/messaging/MessageNode.h"
#include "progress/GameManager.h"

namespace Game {

ENGINE_DEFINE_COMPONENT(CoinsGroup)

void CoinsGroup::Reflect(Engine::TypeBuilder<CoinsGroup>& t) {
    t.Field("coinText", &CoinsGroup::coinText)
        .Field("shopFormPrefab", &CoinsGroup::shopFormPrefab)
        .Field("getCoinsAudioName", &CoinsGroup::getCoinsAudioName)
        .Operation("UpdateCoins", &CoinsGroup::UpdateCoins);
}

void CoinsGroup::AddCoins(int coinNum, bool save) {
    const Engine::Handle<GameManager> game = GameManager::GetInstance();
    game->AddCoins(coinNum);
    // Zero counts as not added: 10 sends true, while 0 and -10 send false, which redraws without
    // the sound.
    RaiseCoinMessage(coinNum > 0);
    if (save) {
        game->Save();
    }
}

void CoinsGroup::RaiseCoinMessage(bool added) {
    TOOLS::MessageCenter::HandleMessage(GameDefine::COIN_EVENT, added, false);
}

void CoinsGroup::Start() {
    msgNode = GetComponent<TOOLS::MessageNode>();
    callbackUpdater = GetComponent<TOOLS::CallbackUpdater>();
    if (!msgNode || !callbackUpdater) {
        Engine::Log::Error("CoinsGroup on '" + gameObject().name() +
                           "' needs a TOOLS.MessageNode and a TOOLS.CallbackUpdater on its "
                           "object; the balance is shown but not kept up to date");
    } else {
        msgNode->AddMessageListener(GameDefine::COIN_EVENT,
                                    TOOLS::MessagingDelegate::Bind(this, &CoinsGroup::OnAddCoin));
    }
    UpdateCoins();
}

void CoinsGroup::OnAddCoin(std::any data) {
    // The pointer form of any_cast yields null for a payload of another type, which then counts as
    // no coins added instead of throwing.
    const bool* flag = std::any_cast<bool>(&data);
    const bool added = flag && *flag;
    // The display may be destroyed before the callback runs, so the lambda captures a handle and
    // tests it rather than using this. callbackUpdater needs no test here, because Start adds the
    // listener only when both components were found.
    const Engine::Handle<CoinsGroup> self(this);
    callbackUpdater->AddCallback([self, added] {
        if (!self) {
            return;
        }
        if (added && !self->getCoinsAudioName.empty()) {
            TOOLS::AudioManager::GetInstance()->PlaySound(self->getCoinsAudioName, true, false);
        }
        self->UpdateCoins();
    });
}

void CoinsGroup::UpdateCoins() {
    if (coinText) {
        coinText->SetText(std::to_string(GameManager::GetInstance()->GD().Coin));
    }
}

}  // namespace Game
