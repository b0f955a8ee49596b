#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/physics/fwd.h"

namespace Engine {

// Queries of the 2D physics of the running engine. Transforms are synchronised before each.
class Physics2D {
public:
    static constexpr int kAllLayers = -1;

    // A collider on a layer of layerMask that overlaps the circle, or none.
    static Handle<Collider2D> OverlapCircle(Vector2 center, float radius,
                                            int layerMask = kAllLayers);
    // Every collider on a layer of layerMask that overlaps the circle, in the order they were
    // enabled.
    static std::vector<Handle<Collider2D>> OverlapCircleAll(Vector2 center, float radius,
                                                            int layerMask = kAllLayers);
    // How far the point lies from the collider's outline: 0 on or inside an area, infinite for a
    // collider that is disabled or on an inactive object.
    static float Distance(const Collider2D& collider, Vector2 point);
    static void SyncTransforms();
};

}  // namespace Engine
