#pragma once

#include <any>

#include "engine/core/Handle.h"
#include "framework/BaseUIForm.h"

namespace TOOLS {
class CallbackUpdater;
}

namespace Game {

// The shop popup. When the "RemoveAd" message reaches the MessageNode of its object, adverts
// are switched off for good (and saved) and the popup closes at the next frame.
class ShopForm : public TOOLS::BaseUIForm {
    ENGINE_COMPONENT(ShopForm, TOOLS::BaseUIForm, "Game.ShopForm")

protected:
    void Start() override;

private:
    void OnRemoveAd(std::any data);

    Engine::Handle<TOOLS::CallbackUpdater> callbackUpdater;
};

}  // namespace Game
