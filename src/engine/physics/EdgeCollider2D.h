#pragma once

#include "engine/physics/Collider2D.h"

namespace Engine {

// An open line through its points: only the line itself collides, not what it surrounds.
class EdgeCollider2D : public Collider2D {
    ENGINE_COMPONENT(EdgeCollider2D, Collider2D, "Engine.EdgeCollider2D")

public:
    bool IsClosed() const override { return false; }
};

}  // namespace Engine
