/*
 * Turns pointer events into a pressed state, a tint and a click. The pointer hooks record whether
 * a finger holds the button and whether it is still over it, and UpdateTint derives the colour
 * from that state and the public fields. Pointer clicks and the "Click" operation both go through
 * Click, which checks the state at that moment.
 */
#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Graphic.h"

namespace Engine {

ENGINE_DEFINE_COMPONENT(Button)

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Field("interactable", &Button::interactable)
        .Field("transition", &Button::transition)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Field("onClick", &Button::onClick)
        .Operation("Click", &Button::ClickOperation);
}

void Button::Awake() {
    if (!targetGraphic) {
        targetGraphic = GetComponent<Graphic>();
    }
}

void Button::OnEnable() {
    UpdateTint();
}

void Button::OnDisable() {
    // A press does not survive disabling; otherwise the button would come back looking held.
    pressed_ = false;
    inside_ = false;
    if (targetGraphic) {
        targetGraphic->SetTint(Color::White());
    }
}

void Button::Update() {
    // The fields are public and change without notice, so the tint is derived again each frame.
    UpdateTint();
}

void Button::UpdateTint() {
    if (!targetGraphic) {
        return;
    }
    Color tint = Color::White();
    if (transition == Transition::ColorTint) {
        tint = !interactable ? disabledColor : isPressed() ? pressedColor : normalColor;
    }
    targetGraphic->SetTint(tint);
}

bool Button::Click() {
    if (!interactable || !isActiveAndEnabled()) {
        return false;
    }
    onClick.Invoke();
    return true;
}

void Button::OnPointerDown(const PointerEventData&) {
    if (interactable) {
        pressed_ = true;
        inside_ = true;
        UpdateTint();
    }
}

void Button::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    UpdateTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

void Button::OnPointerExit(const PointerEventData&) {
    // pressed_ stays set, so a finger that slides back shows the pressed colour again.
    inside_ = false;
    UpdateTint();
}

void Button::OnPointerEnter(const PointerEventData&) {
    inside_ = true;
    UpdateTint();
}

}  // namespace Engine
