/*
 * Forwards each static call to the PhysicsService of the current Runtime, so a query sees that
 * run's colliders.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/PhysicsService.h"

namespace Engine {

Handle<Collider2D> Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
    return Runtime::Current().Service<PhysicsService>().OverlapCircle(center, radius, layerMask);
}

void Physics2D::SyncTransforms() {
    Runtime::Current().Service<PhysicsService>().SyncTransforms();
}

}  // namespace Engine
