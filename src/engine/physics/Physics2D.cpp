/*
 * Forwards each static call to the PhysicsService of the runtime current at that moment and keeps
 * no state. The service synchronises transforms within its queries, so calling SyncTransforms
 * first only moves that work earlier.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/PhysicsService.h"

namespace Engine {

Handle<Collider2D> Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
    return Runtime::Current().Service<PhysicsService>().OverlapCircle(center, radius, layerMask);
}

std::vector<Handle<Collider2D>> Physics2D::OverlapCircleAll(Vector2 center, float radius,
                                                            int layerMask) {
    return Runtime::Current().Service<PhysicsService>().OverlapCircleAll(center, radius, layerMask);
}

float Physics2D::Distance(const Collider2D& collider, Vector2 point) {
    return Runtime::Current().Service<PhysicsService>().Distance(collider, point);
}

void Physics2D::SyncTransforms() {
    Runtime::Current().Service<PhysicsService>().SyncTransforms();
}

}  // namespace Engine
