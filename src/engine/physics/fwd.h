#pragma once

// The physics module: 2D colliders over Box2D, their bounds and the overlap queries.
//
// This header declares the module's types, for headers that only name them.

namespace Engine {

class Collider2D;
class EdgeCollider2D;
class Physics2D;
class PhysicsService;
class PolygonCollider2D;

}  // namespace Engine
