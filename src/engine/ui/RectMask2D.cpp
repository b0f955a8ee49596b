/*
 * Gives the mask's box in world units, computed afresh from the layout rectangle at each call.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

ENGINE_DEFINE_COMPONENT(RectMask2D)

std::optional<Rect> RectMask2D::WorldRect() const {
    Handle<RectTransform> rt = GetComponent<RectTransform>();
    if (!rt) {
        return std::nullopt;
    }
    const auto corners = rt->GetWorldCorners();
    float x0 = corners[0].x;
    float x1 = corners[0].x;
    float y0 = corners[0].y;
    float y1 = corners[0].y;
    // All four corners count, because rotation can make any of them the extreme one: a 2 by 2
    // square turned by 45 degrees gives a box about 2.83 wide.
    for (const Vector3& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace Engine
