/*
 * Turns a button click into a PopForm call on the UI manager. Awake subscribes to the button
 * beside it, and OnDestroy removes that subscription.
 */
#include "framework/PopFormButton.h"

#include "framework/UIManager.h"
#include "platform/Button.h"
#include "platform/FieldCodec.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/TypeRegistry.h"

namespace TOOLS {

ENGINE_DEFINE_COMPONENT(PopFormButton)

void PopFormButton::Reflect(Engine::TypeBuilder<PopFormButton>& t) {
    t.Field("formPrefab", &PopFormButton::formPrefab);
}

void PopFormButton::Awake() {
    button_ = GetComponent<Engine::Button>();
    if (!button_) {
        Engine::Log::Error("PopFormButton on '" + name() + "' has no Button to listen to");
        return;
    }
    // The handle lets the callback notice that this component has died.
    const Engine::Handle<PopFormButton> self(this);
    listener_ = button_->onClick.AddListener([self] {
        if (self) {
            // formPrefab is read at click time, so a later change to the field takes effect.
            UIManager::GetInstance()->PopForm(self->formPrefab);
        }
    });
}

void PopFormButton::OnDestroy() {
    if (button_) {
        button_->onClick.RemoveListener(listener_);
    }
}

}  // namespace TOOLS
