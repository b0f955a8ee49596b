/*
 * Works out the centred screen area once, then maps window points back through it.
 */
#include "engine/backend/Letterbox.h"

#include <algorithm>

namespace Engine {

Letterbox::Letterbox(int windowWidth, int windowHeight, int designWidth, int designHeight)
    : designWidth_(designWidth), designHeight_(designHeight) {
    // At least 1, so that a window of no size still gives a scale above zero to divide by.
    const float ww = static_cast<float>(std::max(windowWidth, 1));
    const float wh = static_cast<float>(std::max(windowHeight, 1));
    // A 1000x1000 window and an 800x400 design give min(1.25, 2.5) = 1.25: an area of 1000x500 at
    // y 250.
    const float scale =
        std::min(ww / static_cast<float>(designWidth), wh / static_cast<float>(designHeight));
    const float w = static_cast<float>(designWidth) * scale;
    const float h = static_cast<float>(designHeight) * scale;
    area_ = Rect((ww - w) * 0.5f, (wh - h) * 0.5f, w, h);
}

std::optional<Vector2> Letterbox::ToScreen(Vector2 window, bool insideOnly) const {
    if (insideOnly && !area_.Contains(window)) {
        return std::nullopt;
    }
    const float x = (window.x - area_.x) / area_.width * static_cast<float>(designWidth_);
    const float yFromTop = (window.y - area_.y) / area_.height * static_cast<float>(designHeight_);
    return Vector2{x, static_cast<float>(designHeight_) - yFromTop};
}

}  // namespace Engine
