/*
 * Calls StaticType on the concrete colliders; their abstract base gets no call here.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace Engine {

void RegisterPhysicsTypes() {
    PolygonCollider2D::StaticType();
    EdgeCollider2D::StaticType();
}

}  // namespace Engine
