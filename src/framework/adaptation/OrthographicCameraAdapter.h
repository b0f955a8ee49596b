#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"

namespace TOOLS {

// When it is created: sets the orthographic camera on its object halfway between keeping the
// design height and keeping the design width visible on this screen. When the screen changes it
// does the same again from the size the camera was designed with, as if created anew.
//
// With a landscape size set, a screen wider than tall starts from that size instead and keeps
// the whole landscape design in view: its height on screens wider than the design, its width on
// narrower ones, as a canvas that turns with the screen keeps its reference resolution whole.
// The world then scales with such a canvas, so what a landscape layout places stays in step.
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
    bool Landscape() const;

    int designWidth = 720;
    int designHeight = 1280;
    float landscapeSize = 0.0f;
    int landscapeDesignWidth = 1280;
    int landscapeDesignHeight = 720;
    // The camera's size as designed, taken when the adapter is created.
    std::optional<float> designedSize_;
};

}  // namespace TOOLS
