#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"

namespace TOOLS {

// Once, when it is created: sets the orthographic camera on its object halfway between keeping
// the design height and keeping the design width visible on this screen.
class OrthographicCameraAdapter : public Engine::Component {
    ENGINE_COMPONENT(OrthographicCameraAdapter, Engine::Component,
                     "TOOLS.OrthographicCameraAdapter")

public:
    // Applies the rule to the camera's current size (again, when called after creation).
    void Adapt();

    static void Reflect(Engine::TypeBuilder<OrthographicCameraAdapter>& t);

protected:
    void Awake() override;

private:
    int designWidth = 720;
    int designHeight = 1280;
};

}  // namespace TOOLS
