#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/fwd.h"

namespace Game {

class Shape;

// How large the tray is drawn and where: centred on its panel (the screen's rectangle for it),
// at the scale its piece count gives on this camera; with fill (a screen wider than tall, where
// the tray has a side of its own) as large as the panel takes, up to the board's scale. A
// changed screen moves the camera and the panel; the tray then follows them without being
// packed again. Part of the battle's view.
class TrayFit {
public:
    // The panel in the world: its middle and its size.
    struct Panel {
        Engine::Vector3 centre;
        Engine::Vector2 size;
    };

    // The tray's scale for its count's scale, its size at scale 1 and the panel's size.
    static float ScaleFor(float countScale, Engine::Vector2 sizeAtOne, Engine::Vector2 panel,
                          bool fill, float maxScale);

    // The tray as packed: on a camera of cameraSize its count's scale, its size at scale 1, and
    // where it lies now at what scale.
    void Record(float cameraSize, float countScale, Engine::Vector2 sizeAtOne,
                Engine::Vector3 centre, float scale);
    // The tray and its pieces follow a camera of cameraSize and a panel (see TrayView::Rescale);
    // nothing when the tray was never packed under a camera.
    void Follow(const std::vector<Engine::Handle<Shape>>& shapes,
                const Engine::Handle<Engine::GameObject>& tray, float cameraSize,
                const Panel& panel, bool fill, float boardScale);

    float scale() const { return scale_; }

private:
    float cameraSize_ = 0.0f;
    float countScale_ = 0.0f;
    Engine::Vector2 sizeAtOne_;
    Engine::Vector3 centre_;
    float scale_ = 0.0f;
};

}  // namespace Game
