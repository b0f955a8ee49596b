#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

namespace Engine {

// A clickable control: Click runs its onClick event (designer calls first, then the listeners
// added by code) while the button is interactable, enabled and active.
class Button : public Component {
    ENGINE_COMPONENT(Button, Component, "Engine.Button")

public:
    static void Reflect(TypeBuilder<Button>& t);

    bool interactable = true;
    Event<> onClick;

    // False when the button did not react (not interactable, disabled or inactive).
    bool Click();

private:
    void ClickOperation() { Click(); }
};

}  // namespace Engine
