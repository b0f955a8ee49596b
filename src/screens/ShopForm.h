#pragma once

#include <any>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/TypeBuilder.h"
#include "framework/forms/BaseUIForm.h"

namespace Engine {
class Button;
class LocalizedText;
class Template;
}  // namespace Engine

namespace TOOLS {
class CallbackUpdater;
}

namespace Game {

// The shop popup. It offers the removal of adverts through the store of the run: the purchase
// button asks the store; a cancelled or failed purchase pops a notice and changes nothing. When
// the "RemoveAd" message reaches the MessageNode of its object (a completed purchase raises it),
// adverts are switched off for good (and saved), the banner goes, and the popup closes at the
// next frame. The button says the price the store gave, once it has given one. Without a store,
// or once adverts are off, the button is hidden and the note says why.
class ShopForm : public TOOLS::BaseUIForm {
    ENGINE_COMPONENT(ShopForm, TOOLS::BaseUIForm, "Game.ShopForm")

public:
    Engine::Handle<Engine::Button> buyButton;
    // The purchase button's label: "Buy", or "Buy $1.99" with the store's price.
    Engine::Handle<Engine::LocalizedText> buyLabel;
    // The line under the offer: why there is nothing to buy.
    Engine::Handle<Engine::LocalizedText> note;
    std::shared_ptr<Engine::Template> cancelledTipsPrefab;
    std::shared_ptr<Engine::Template> failedTipsPrefab;

    // The purchase button.
    void BuyRemoveAds();

    static void Reflect(Engine::TypeBuilder<ShopForm>& t);

protected:
    void Start() override;
    // The price may come after the popup opened.
    void Update() override;

private:
    void OnRemoveAd(std::any data);
    void ShowOffer();

    Engine::Handle<TOOLS::CallbackUpdater> callbackUpdater;
    std::string shownPrice_;
};

}  // namespace Game
