#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/physics/fwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"

namespace TOOLS {

// Fills the edge collider on its object with the points of a circular arc: precision segments
// from startAngle (degrees, counter-clockwise from +x) over angleRange (negative: clockwise).
class ArcEdgeCollider2D : public Engine::Component {
    ENGINE_COMPONENT(ArcEdgeCollider2D, Engine::Component, "TOOLS.ArcEdgeCollider2D")

public:
    Engine::Vector2 centerPoint{};
    float radius = 0.0f;
    float startAngle = 0.0f;
    float angleRange = 1.0f;
    int precision = 2;

    // Computes the precision + 1 points (one when precision <= 0) and gives them to the
    // collider.
    void DrawCollider();

    static void Reflect(Engine::TypeBuilder<ArcEdgeCollider2D>& t);

private:
    Engine::Handle<Engine::EdgeCollider2D> edgeCollider;
};

}  // namespace TOOLS
