#pragma once

#include <optional>

#include "engine/core/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"

namespace Engine {

// Clips what its subtree draws to its object's layout rectangle, and keeps touches outside the
// rectangle from reaching the subtree (a scroll view's viewport). Clipping is exact for
// rectangles that are not rotated; a rotated graphic inside is drawn whole.
class RectMask2D : public Component {
    ENGINE_COMPONENT(RectMask2D, Component, "Engine.RectMask2D")

public:
    // The rectangle as an axis-aligned box in world units; none without a layout rectangle.
    std::optional<Rect> WorldRect() const;

    static void Reflect(TypeBuilder<RectMask2D>&) {}
};

}  // namespace Engine
