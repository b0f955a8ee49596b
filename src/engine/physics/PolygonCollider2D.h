#pragma once

#include "engine/physics/Collider2D.h"

namespace Engine {

// A solid area bounded by its points (at least three, in either winding, convex or not).
class PolygonCollider2D : public Collider2D {
    ENGINE_COMPONENT(PolygonCollider2D, Collider2D, "Engine.PolygonCollider2D")

public:
    bool IsClosed() const override { return true; }
};

}  // namespace Engine
