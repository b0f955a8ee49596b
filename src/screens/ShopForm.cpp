/*
 * Shows the offer to remove adverts and carries a purchase through to its effect. ShowOffer sets
 * the button, note and label from the saved advert flag and the store, and Update repeats it when
 * the price changes. BuyRemoveAds only starts the purchase and handles its notices; switching the
 * adverts off is left to OnRemoveAd, which runs when the "RemoveAd" message arrives.
 */
#include "screens/ShopForm.h"

#include "board/GameDefine.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "framework/forms/UIManager.h"
#include "framework/messaging/CallbackUpdater.h"
#include "framework/messaging/MessageNode.h"
#include "gateways/ATAdManager.h"
#include "gateways/StoreManager.h"
#include "progress/GameManager.h"

namespace Game {

ENGINE_DEFINE_COMPONENT(ShopForm)

void ShopForm::Reflect(Engine::TypeBuilder<ShopForm>& t) {
    t.Field("buyButton", &ShopForm::buyButton)
        .Field("buyLabel", &ShopForm::buyLabel)
        .Field("note", &ShopForm::note)
        .Field("cancelledTipsPrefab", &ShopForm::cancelledTipsPrefab)
        .Field("failedTipsPrefab", &ShopForm::failedTipsPrefab)
        .Operation("BuyRemoveAds", &ShopForm::BuyRemoveAds);
}

void ShopForm::Start() {
    ResetInsetAndSize();
    ShowOffer();
    callbackUpdater = GetComponent<TOOLS::CallbackUpdater>();
    const Engine::Handle<TOOLS::MessageNode> node = GetComponent<TOOLS::MessageNode>();
    // OnRemoveAd uses callbackUpdater without testing it, so the listener is added only when both
    // components are there.
    if (!node || !callbackUpdater) {
        Engine::Log::Error("ShopForm on '" + gameObject().name() +
                           "' needs a TOOLS.MessageNode and a TOOLS.CallbackUpdater on its "
                           "object; it cannot hear \"RemoveAd\"");
        return;
    }
    node->AddMessageListener(GameDefine::REMOVE_AD_EVENT,
                             TOOLS::MessagingDelegate::Bind(this, &ShopForm::OnRemoveAd));
}

void ShopForm::ShowOffer() {
    const bool adsOff = !GameManager::GetInstance()->GD().HasAds;
    const bool buyable = !adsOff && StoreManager::HasStore();
    if (buyButton) {
        buyButton->gameObject().SetActive(buyable);
        // Taken from the store rather than from this form, so a popup opened, or refreshed by a
        // new price, during a purchase keeps its button disabled.
        buyButton->interactable = !StoreManager::GetInstance()->purchasing();
    }
    if (note) {
        note->gameObject().SetActive(!buyable);
        note->SetKey(adsOff ? "shop.removed" : "shop.unavailable");
    }
    // Remembers the price on show for Update to compare. If it was empty and the store now answers
    // "$1.99", the two differ, ShowOffer runs again and the label's key changes from "shop.buy" to
    // "shop.buy.price".
    shownPrice_ = StoreManager::GetInstance()->PriceOf(StoreManager::kRemoveAds);
    if (buyLabel) {
        buyLabel->SetKey(shownPrice_.empty() ? "shop.buy" : "shop.buy.price");
        buyLabel->SetArguments({shownPrice_});
    }
}

void ShopForm::Update() {
    if (StoreManager::GetInstance()->PriceOf(StoreManager::kRemoveAds) != shownPrice_) {
        ShowOffer();
    }
}

void ShopForm::BuyRemoveAds() {
    const Engine::Handle<ShopForm> self(this);
    const bool asked = StoreManager::GetInstance()->BuyRemoveAds([self](StoreManager::Outcome o) {
        // The popup may be closed before the store answers; the outcome is then dropped without a
        // notice.
        if (!self) {
            return;
        }
        if (self->buyButton) {
            self->buyButton->interactable = true;
        }
        // A completed purchase closes the shop through "RemoveAd"; the others change nothing
        // and say so.
        const std::shared_ptr<Engine::Template>& notice =
            o == StoreManager::Outcome::Cancelled ? self->cancelledTipsPrefab
            : o == StoreManager::Outcome::Failed  ? self->failedTipsPrefab
                                                  : nullptr;
        if (notice) {
            TOOLS::UIManager::GetInstance()->PopForm(notice);
        }
    });
    // The button is disabled only when the store took the request; otherwise it stays usable for
    // another try.
    if (asked && buyButton) {
        buyButton->interactable = false;
    }
}

void ShopForm::OnRemoveAd(std::any) {
    const Engine::Handle<GameManager> game = GameManager::GetInstance();
    game->GD().HasAds = false;
    game->Save();
    ATAdManager::GetInstance()->removeBannerAd();
    const Engine::Handle<TOOLS::BaseUIForm> self(this);
    // Closing is put off through the updater, so the form does not go away while its own message
    // node is still delivering the message.
    callbackUpdater->AddCallback([self] {
        if (self) {
            TOOLS::UIManager::GetInstance()->CloseForm(self);
        }
    });
}

}  // namespace Game
