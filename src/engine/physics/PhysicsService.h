#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/physics/fwd.h"
#include "engine/scene/Runtime.h"

namespace Engine {

// The 2D physics of a run, over Box2D's broad phase and its shape tests. It keeps the shapes of
// the enabled colliders in world space; a query first brings every collider whose transform or
// points changed up to date.
class PhysicsService : public RuntimeService {
public:
    explicit PhysicsService(Runtime& runtime);
    ~PhysicsService() override;

    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void MarkChanged(Collider2D& collider);

    void SyncTransforms();
    // Of the colliders on layers in layerMask that overlap the circle (touching counts), the
    // one enabled first; none when there is none.
    Handle<Collider2D> OverlapCircle(Vector2 center, float radius, int layerMask);
    // Every such collider, in the order they were enabled.
    std::vector<Handle<Collider2D>> OverlapCircleAll(Vector2 center, float radius, int layerMask);
    // How far the point lies from the collider's outline in world units: 0 on or inside an
    // area; infinite for a collider that takes no part in queries.
    float Distance(const Collider2D& collider, Vector2 point);

private:
    // The overlapping colliders in the order they were enabled; only the first with firstOnly.
    std::vector<Handle<Collider2D>> Query(Vector2 center, float radius, int layerMask,
                                          bool firstOnly);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
