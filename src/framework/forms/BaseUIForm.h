#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/ui/fwd.h"
#include "framework/forms/UIType.h"

namespace TOOLS {

// The base of every popup screen. A form lists itself with the UI manager whenever it becomes
// enabled (hiding the form below first when it is a ReverseChange form), fills its parent when
// it starts, and when closed plays the out-animations inside it under a mask of its own before
// it is destroyed.
class BaseUIForm : public Engine::Component {
    ENGINE_COMPONENT(BaseUIForm, Engine::Component, "TOOLS.BaseUIForm")

public:
    UIType uiType;

    // Makes the form's layout rectangle fill its parent exactly.
    void ResetInsetAndSize();
    // Plays the out-animations (the longest decides) and destroys the form after them, under
    // the form's own mask; at once when there is none.
    void Close();
    // Runs the close action, unlists the form, shows the form below again (ReverseChange),
    // re-places the shared mask and destroys the form's object. Runs once.
    void DestroyForm();
    // Puts the form's own mask over its content (made from "_uimaskpanel" on first use).
    void AddMask();
    void CancelMask();
    void RegisterCloseAction(std::function<void()> act) { closeAction = std::move(act); }

    static void Reflect(Engine::TypeBuilder<BaseUIForm>& t);

protected:
    // Forms that start with more to do call ResetInsetAndSize() first.
    void Start() override;
    void OnEnable() override;

    Engine::Handle<Engine::Image> mask;

private:
    std::function<void()> closeAction;
    bool destroyed_ = false;
};

}  // namespace TOOLS
