#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"

namespace TOOLS {

// When it is created: sets the orthographic camera on its object halfway between keeping the
// design height and keeping the design width visible on this screen. When the screen changes it
// does the same again from the size the camera was designed with, as if created anew.
class OrthographicCameraAdapter : public Engine::Component {
    ENGINE_COMPONENT(OrthographicCameraAdapter, Engine::Component,
                     "TOOLS.OrthographicCameraAdapter")

public:
    // Applies the rule to the camera's current size (again, when called after creation).
    void Adapt();

    static void Reflect(Engine::TypeBuilder<OrthographicCameraAdapter>& t);

protected:
    void Awake() override;
    void OnScreenResized() override;

private:
    int designWidth = 720;
    int designHeight = 1280;
    // The camera's size as designed, taken when the adapter is created.
    std::optional<float> designedSize_;
};

}  // namespace TOOLS
