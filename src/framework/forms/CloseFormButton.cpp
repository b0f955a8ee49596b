/*
 * Ties the click of the button on the same object to the form's Close. Awake subscribes and keeps
 * the listener's number, which OnDestroy needs to unsubscribe.
 */
#include "framework/forms/CloseFormButton.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "framework/forms/BaseUIForm.h"

namespace TOOLS {

ENGINE_DEFINE_COMPONENT(CloseFormButton)

void CloseFormButton::Reflect(Engine::TypeBuilder<CloseFormButton>& t) {
    t.Field("form", &CloseFormButton::form).Operation("CloseForm", &CloseFormButton::CloseForm);
}

void CloseFormButton::Awake() {
    button_ = GetComponent<Engine::Button>();
    if (!button_) {
        Engine::Log::Error("CloseFormButton on '" + name() + "' has no Button to listen to");
        return;
    }
    // The listener holds a handle and tests it, so a click after this component is gone does
    // nothing.
    const Engine::Handle<CloseFormButton> self(this);
    listener_ = button_->onClick.AddListener([self] {
        if (self) {
            self->CloseForm();
        }
    });
}

void CloseFormButton::OnDestroy() {
    // Empty when Awake found no button, in which case nothing was subscribed.
    if (button_) {
        button_->onClick.RemoveListener(listener_);
    }
}

void CloseFormButton::CloseForm() {
    if (!form) {
        Engine::Log::Warning("Form is null");
        return;
    }
    form->Close();
}

}  // namespace TOOLS
