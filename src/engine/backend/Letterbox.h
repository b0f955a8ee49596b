#pragma once

#include <optional>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace Engine {

// Fits the design-sized screen into a window of any size, keeping its aspect: the largest
// centred rectangle of the design's shape, with bars on the two other sides.
class Letterbox {
public:
    Letterbox(int windowWidth, int windowHeight, int designWidth, int designHeight);

    // The screen's rectangle in window pixels, counted from the window's top-left corner.
    Rect area() const { return area_; }
    // A window point (from the top-left) as a screen point in design pixels from the
    // bottom-left; none when the point lies on a bar and inside is asked for.
    std::optional<Vector2> ToScreen(Vector2 window, bool insideOnly) const;

private:
    Rect area_;
    int designWidth_;
    int designHeight_;
};

}  // namespace Engine
