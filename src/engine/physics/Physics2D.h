#pragma once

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
    static void SyncTransforms();
};

}  // namespace Engine
