/*
 * Keeps an outline in local space and tells PhysicsService when the component is enabled, changed
 * or disabled. World shapes are not built here: SetPoints only marks the collider, and the service
 * rebuilds it at its next sync.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/physics/PhysicsService.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/Transform.h"

namespace Engine {

ENGINE_DEFINE_COMPONENT(Collider2D)

void Collider2D::Reflect(TypeBuilder<Collider2D>& t) {
    t.Field("points", &Collider2D::points_);
}

Bounds Collider2D::bounds() const {
    const Transform::Affine& m = transform().localToWorld();
    if (points_.empty()) {
        return Bounds({m.tx, m.ty, 0.0f}, {});
    }
    Vector3 lo = m.Apply({points_[0].x, points_[0].y, 0.0f});
    Vector3 hi = lo;
    for (const Vector2& p : points_) {
        // Each point is transformed before it is compared, so a rotated outline gets a tight box
        // rather than the box around a rotated box.
        const Vector3 w = m.Apply({p.x, p.y, 0.0f});
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), 0.0f};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), 0.0f};
    }
    return Bounds::FromMinMax({lo.x, lo.y, 0.0f}, {hi.x, hi.y, 0.0f});
}

void Collider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    if (PhysicsService* physics = Runtime::Current().FindService<PhysicsService>()) {
        physics->MarkChanged(*this);
    }
}

void Collider2D::OnEnable() {
    Runtime::Current().Service<PhysicsService>().Add(*this);
}

void Collider2D::OnDisable() {
    if (PhysicsService* physics = Runtime::Current().FindService<PhysicsService>()) {
        physics->Remove(*this);
    }
}

}  // namespace Engine
