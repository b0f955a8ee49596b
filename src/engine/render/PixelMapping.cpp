/*
 * Computes the scale and offset that carry a pass's positions to canvas pixels, flipping y because
 * rows are stored downwards.
 */
#include "engine/render/PixelMapping.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace Engine {

PixelMapping PixelMapping::ForCamera(const Camera& camera, int width, int height) {
    const Vector3 eye = camera.transform().position();
    // A height of 600 and an orthographicSize of 5 give 60 pixels per unit; the offsets then put
    // the eye at the canvas centre.
    const float pixelsPerUnit = static_cast<float>(height) / (2.0f * camera.orthographicSize);
    return {pixelsPerUnit, -pixelsPerUnit, 0.5f * static_cast<float>(width) - eye.x * pixelsPerUnit,
            0.5f * static_cast<float>(height) + eye.y * pixelsPerUnit};
}

PixelMapping PixelMapping::ForOverlay(int height) {
    return {1.0f, -1.0f, 0.0f, static_cast<float>(height)};
}

}  // namespace Engine
