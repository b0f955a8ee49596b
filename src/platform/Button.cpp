/*
 * Click invokes onClick only when the button is interactable, active and enabled, and its result
 * tells callers such as back key handling whether that happened.
 */
#include "platform/Button.h"

#include "platform/FieldCodec.h"
#include "platform/TypeRegistry.h"

namespace Engine {

ENGINE_DEFINE_COMPONENT(Button)

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Operation("Click", &Button::ClickOperation);
}

bool Button::Click() {
    if (!interactable || !isActiveAndEnabled()) {
        return false;
    }
    onClick.Invoke();
    return true;
}

}  // namespace Engine
