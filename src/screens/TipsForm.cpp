/*
 * A popup that closes itself after hideTime seconds, with two optional messages that are switched
 * on from outside through operations.
 */
#include "screens/TipsForm.h"

#include "engine/scene/SceneFieldCodec.h"
#include "framework/forms/UIManager.h"

namespace Game {

ENGINE_DEFINE_COMPONENT(TipsForm)

void TipsForm::Reflect(Engine::TypeBuilder<TipsForm>& t) {
    t.Field("cointips", &TipsForm::cointips)
        .Field("networktips", &TipsForm::networktips)
        .Field("hideTime", &TipsForm::hideTime)
        .Operation("ShowCoinTips", &TipsForm::ShowCoinTips)
        .Operation("ShowNetworkTips", &TipsForm::ShowNetworkTips)
        .Operation("CloseTips", &TipsForm::CloseTips);
}

void TipsForm::Start() {
    ResetInsetAndSize();
    // The name must match the operation registered in Reflect.
    Invoke("CloseTips", hideTime);
}

// Only switches its own message on; the other one is left as it is, so calling both operations
// shows both.
void TipsForm::ShowCoinTips() {
    if (cointips) {
        cointips->SetActive(true);
    }
}

void TipsForm::ShowNetworkTips() {
    if (networktips) {
        networktips->SetActive(true);
    }
}

void TipsForm::CloseTips() {
    TOOLS::UIManager::GetInstance()->CloseForm(Engine::Handle<TOOLS::BaseUIForm>(this));
}

}  // namespace Game
