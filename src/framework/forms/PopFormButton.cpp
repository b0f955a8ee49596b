/*
 * Opens the form template through UIManager on each click of the button on the same object. Awake
 * subscribes and OnDestroy unsubscribes with the stored number.
 */
#include "framework/forms/PopFormButton.h"

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "framework/forms/UIManager.h"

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
    // The listener tests a handle, so it does nothing once this component is gone. The template is
    // read at the click, so a later change of formPrefab takes effect.
    const Engine::Handle<PopFormButton> self(this);
    listener_ = button_->onClick.AddListener([self] {
        if (self) {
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
