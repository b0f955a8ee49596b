#pragma once

#include "engine/core/Color.h"
#include "engine/core/EnumNames.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/fwd.h"

namespace Engine {

// A clickable control: a touch that begins on it and is released on it again clicks it, which
// runs its onClick event (designer calls first, then the listeners added by code) while the
// button is interactable, enabled and active. Its target graphic (the graphic on its own
// object unless set) is tinted by its state: pressed while a finger holds it, disabled while
// it is not interactable.
class Button : public Component, public PointerHandler {
    ENGINE_COMPONENT(Button, Component, "Engine.Button")

public:
    enum class Transition { None, ColorTint };

    static void Reflect(TypeBuilder<Button>& t);

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Handle<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
    Event<> onClick;

    // False when the button did not react (not interactable, disabled or inactive).
    bool Click();
    bool isPressed() const { return pressed_ && inside_; }

    bool handlesPress() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ClickOperation() { Click(); }
    void UpdateTint();

    bool pressed_ = false;
    bool inside_ = false;
};

template <>
struct EnumNames<Button::Transition> {
    static constexpr std::array<const char*, 2> names = {"None", "ColorTint"};
};

}  // namespace Engine
