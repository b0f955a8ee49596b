/*
 * Computes points along a circular arc and hands them to an edge collider. DrawCollider rotates a
 * start vector by equal steps around centerPoint and replaces the collider's points with the
 * result. It can be called from code or through the operation that Reflect registers.
 */
#include "framework/adaptation/ArcEdgeCollider2D.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/TypeRegistry.h"

namespace TOOLS {

ENGINE_DEFINE_COMPONENT(ArcEdgeCollider2D)

void ArcEdgeCollider2D::Reflect(Engine::TypeBuilder<ArcEdgeCollider2D>& t) {
    t.Field("centerPoint", &ArcEdgeCollider2D::centerPoint)
        .Field("radius", &ArcEdgeCollider2D::radius)
        .Field("startAngle", &ArcEdgeCollider2D::startAngle)
        .Field("angleRange", &ArcEdgeCollider2D::angleRange)
        .Field("precision", &ArcEdgeCollider2D::precision)
        .Operation("DrawCollider", &ArcEdgeCollider2D::DrawCollider);
}

namespace {
// Standard counter-clockwise rotation, computed in double and narrowed to float at the end.
Engine::Vector2 Rotate(Engine::Vector2 v, double degrees) {
    const double r = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(r);
    const double s = std::sin(r);
    return {static_cast<float>(c * v.x - s * v.y), static_cast<float>(s * v.x + c * v.y)};
}
}  // namespace

void ArcEdgeCollider2D::DrawCollider() {
    // The collider is looked up on first use and again if the kept handle has become empty.
    if (!edgeCollider) {
        edgeCollider = GetComponent<Engine::EdgeCollider2D>();
    }
    if (!edgeCollider) {
        Engine::Log::Error("ArcEdgeCollider2D on '" + name() + "' has no EdgeCollider2D");
        return;
    }
    const Engine::Vector2 start = Rotate({radius, 0.0f}, startAngle);
    std::vector<Engine::Vector2> points = {centerPoint + start};
    if (precision > 0) {
        const float step = angleRange / static_cast<float>(precision);
        for (int i = 1; i <= precision; ++i) {
            // Each point is rotated from start, not from the previous point, so rounding errors do
            // not add up. With radius 2, startAngle 0, angleRange 90 and precision 2, the offsets
            // are (2, 0), (1.41, 1.41) and (0, 2).
            points.push_back(centerPoint + Rotate(start, static_cast<double>(step) * i));
        }
    }
    edgeCollider->SetPoints(std::move(points));
}

}  // namespace TOOLS
