#pragma once

#include <memory>

#include "engine/assets/fwd.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/ui/fwd.h"

namespace TOOLS {

// Opens a form from its template each time the button on its object is clicked.
class PopFormButton : public Engine::Component {
    ENGINE_COMPONENT(PopFormButton, Engine::Component, "TOOLS.PopFormButton")

public:
    std::shared_ptr<Engine::Template> formPrefab;

    static void Reflect(Engine::TypeBuilder<PopFormButton>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Handle<Engine::Button> button_;
    int listener_ = 0;
};

}  // namespace TOOLS
