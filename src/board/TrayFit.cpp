/*
 * Keeps the camera size and panel height the tray was last fitted to, and turns a screen change
 * into one rescale.
 */
#include "board/TrayFit.h"

#include "board/TrayView.h"

namespace Game {

void TrayFit::Record(float cameraSize, float panelY) {
    cameraSize_ = cameraSize;
    panelY_ = panelY;
}

void TrayFit::Follow(const std::vector<Engine::Handle<Shape>>& shapes,
                     const Engine::Handle<Engine::GameObject>& tray, float cameraSize, float panelY,
                     float boardScale) {
    if (cameraSize_ <= 0.0f || cameraSize <= 0.0f) {
        return;
    }
    // The ratio is relative to the last fit: 5 to 6 gives 1.2. Recording afterwards keeps the next
    // change from applying this one again.
    TrayView::Rescale(shapes, tray, cameraSize / cameraSize_, panelY_, panelY, boardScale);
    Record(cameraSize, panelY);
}

}  // namespace Game
