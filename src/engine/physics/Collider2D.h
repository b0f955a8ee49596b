#pragma once

#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"

namespace Engine {

// A 2D collider: an outline given by points in its object's local space, placed in the world by
// the object's transform (position, rotation and scale). Only enabled colliders on active
// objects take part in queries. Physics is flat: world bounds lie in the z = 0 plane, whatever
// the object's z.
class Collider2D : public Component {
    ENGINE_COMPONENT(Collider2D, Component, "Engine.Collider2D")

public:
    // The axis-aligned box around the outline in world space, from the current transform.
    Bounds bounds() const;

    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);
    // Whether the points close into an area (a polygon) or form an open line (an edge chain).
    virtual bool IsClosed() const = 0;

    static void Reflect(TypeBuilder<Collider2D>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Vector2> points_;
};

}  // namespace Engine
