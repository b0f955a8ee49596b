#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/ui/fwd.h"

namespace TOOLS {

class BaseUIForm;

// Closes its form when the button on its object is clicked.
class CloseFormButton : public Engine::Component {
    ENGINE_COMPONENT(CloseFormButton, Engine::Component, "TOOLS.CloseFormButton")

public:
    Engine::Handle<BaseUIForm> form;

    // Closes the form directly (it stays listed until it is destroyed); a warning without one.
    void CloseForm();

    static void Reflect(Engine::TypeBuilder<CloseFormButton>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Handle<Engine::Button> button_;
    int listener_ = 0;
};

}  // namespace TOOLS
