#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/ui/fwd.h"
#include "framework/forms/UIFormLucencyType.h"
#include "framework/managers/SingletonGroupMB.h"

namespace TOOLS {

// The one shared mask panel of the current scene: made from the cached "_uimaskpanel" template
// on first need, put under the scene's UI canvas once, and placed directly behind the top form
// in the colour of that form's lucency type.
class UIMaskManager : public SingletonGroupMB<UIMaskManager> {
    ENGINE_COMPONENT(UIMaskManager, SingletonGroupMB<UIMaskManager>, "TOOLS.UIMaskManager")

public:
    // Tag of the object that holds the scene's UI canvas, where forms and the mask panel go.
    static constexpr const char* kCanvasTag = "_UICanvas";

    // The image of the current scene's mask panel; none until first needed.
    Engine::Handle<Engine::Image> mask;
    // True once the current mask panel is under the scene's canvas.
    bool maskInCanvas = false;

    void SetMaskWindow(const Engine::Handle<Engine::GameObject>& goDisplayUIForm,
                       UIFormLucencyType lucencyType);
    void CancelMaskWindow();
    void AddMask();
    void ResetMaskNull();
};

}  // namespace TOOLS
