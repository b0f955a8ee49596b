#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/fwd.h"

namespace Game {

class Shape;

// Where the tray was packed: the camera's size and the tray panel's height then. A changed
// screen moves the camera and the panel; the tray then follows them (scaled with the camera,
// onto the panel) without being packed again. Part of the battle's view.
class TrayFit {
public:
    void Record(float cameraSize, float panelY);
    // The tray and its pieces follow a camera of cameraSize and a panel at panelY (see
    // TrayView::Rescale); nothing when the tray was never packed under a camera.
    void Follow(const std::vector<Engine::Handle<Shape>>& shapes,
                const Engine::Handle<Engine::GameObject>& tray, float cameraSize, float panelY,
                float boardScale);

private:
    float cameraSize_ = 0.0f;
    float panelY_ = 0.0f;
};

}  // namespace Game
