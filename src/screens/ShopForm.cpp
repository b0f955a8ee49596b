#include "screens/ShopForm.h"

#include "board/GameDefine.h"
#include "engine/core/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/CallbackUpdater.h"
#include "framework/MessageNode.h"
#include "framework/UIManager.h"
#include "progress/GameManager.h"

namespace Game {

ENGINE_DEFINE_COMPONENT(ShopForm)

void ShopForm::Start() {
    ResetInsetAndSize();
    callbackUpdater = GetComponent<TOOLS::CallbackUpdater>();
    const Engine::Handle<TOOLS::MessageNode> node = GetComponent<TOOLS::MessageNode>();
    if (!node || !callbackUpdater) {
        Engine::Log::Error("ShopForm on '" + gameObject().name() +
                           "' needs a TOOLS.MessageNode and a TOOLS.CallbackUpdater on its "
                           "object; it cannot hear \"RemoveAd\"");
        return;
    }
    node->AddMessageListener(GameDefine::REMOVE_AD_EVENT,
                             TOOLS::MessagingDelegate::Bind(this, &ShopForm::OnRemoveAd));
}

void ShopForm::OnRemoveAd(std::any) {
    const Engine::Handle<GameManager> game = GameManager::GetInstance();
    game->GD().HasAds = false;
    game->Save();
    const Engine::Handle<TOOLS::BaseUIForm> self(this);
    callbackUpdater->AddCallback([self] {
        if (self) {
            TOOLS::UIManager::GetInstance()->CloseForm(self);
        }
    });
}

}  // namespace Game
