#include "board/TrayFit.h"

#include <algorithm>
#include <cmath>

#include "board/TrayView.h"

namespace Game {

float TrayFit::ScaleFor(float countScale, Engine::Vector2 sizeAtOne, Engine::Vector2 panel,
                        bool fill, float maxScale) {
    if (!fill || !(sizeAtOne.x > 0.0f) || !(sizeAtOne.y > 0.0f) || !(panel.x > 0.0f) ||
        !(panel.y > 0.0f)) {
        return countScale;
    }
    const float fits = std::min(panel.x / sizeAtOne.x, panel.y / sizeAtOne.y);
    return std::isfinite(maxScale) && maxScale > 0.0f ? std::min(fits, maxScale) : fits;
}

void TrayFit::Record(float cameraSize, float countScale, Engine::Vector2 sizeAtOne,
                     Engine::Vector3 centre, float scale) {
    cameraSize_ = cameraSize;
    countScale_ = countScale;
    sizeAtOne_ = sizeAtOne;
    centre_ = centre;
    scale_ = scale;
}

void TrayFit::Follow(const std::vector<Engine::Handle<Shape>>& shapes,
                     const Engine::Handle<Engine::GameObject>& tray, float cameraSize,
                     const Panel& panel, bool fill, float boardScale) {
    if (cameraSize_ <= 0.0f || cameraSize <= 0.0f || scale_ <= 0.0f) {
        return;
    }
    // The count's scale is for the camera's size: it grows and shrinks with the camera. A tray
    // at its count's scale stays at it by the camera's own ratio, so that a screen turned and
    // turned back leaves it exactly as it was.
    const float cameraRatio = cameraSize / cameraSize_;
    const float countScale = countScale_ * cameraRatio;
    const bool atCountScale = scale_ == countScale_;
    const float ratio =
        !fill && atCountScale
            ? cameraRatio
            : ScaleFor(countScale, sizeAtOne_, panel.size, fill, boardScale) / scale_;
    TrayView::Rescale(shapes, tray, ratio, centre_, panel.centre, boardScale);
    Record(cameraSize, countScale, sizeAtOne_, panel.centre, !fill ? countScale : scale_ * ratio);
}

}  // namespace Game
