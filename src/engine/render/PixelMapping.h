#pragma once

#include "engine/render/fwd.h"

namespace Engine {

// Where a pass puts its positions on a canvas: pixel = (x * scaleX + offsetX, y * scaleY +
// offsetY), pixels counted from the top-left as rows are stored. A camera pass maps the world
// units around the camera's eye, the overlay pass screen pixels from the bottom-left. The
// recorded frame and the canvases that draw it share this one mapping, so the area recorded
// for a draw is exactly where its pixels land.
struct PixelMapping {
    float scaleX = 1.0f;
    float scaleY = -1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;

    static PixelMapping ForCamera(const Camera& camera, int width, int height);
    static PixelMapping ForOverlay(int height);

    float X(float x) const { return x * scaleX + offsetX; }
    float Y(float y) const { return y * scaleY + offsetY; }
};

}  // namespace Engine
