/*
 * Mirrors the added colliders as Box2D shapes in world coordinates and answers circle and distance
 * queries from them. Add and MarkChanged only flag a body as dirty; its geometry is built later,
 * by the SyncTransforms that each query runs first. A circle query takes candidates from a
 * bounding-box tree, filters them by state and layer and tests their exact shapes, while Distance
 * measures one collider's shapes directly. The tree holds pointers into the body table, so a proxy
 * has to be destroyed before its body.
 */
#include "engine/physics/PhysicsService.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

// Box2D drops points closer than half its linear slop and needs a positive area; smaller
// pieces could not be hit anyway and are left out.
constexpr float kMinArea = 1e-6f;
constexpr float kMinEdge = b2_linearSlop;

// Positive when o, a, b turn left, zero when they lie on one line: (0,0), (1,0), (0,1) gives 1.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The shoelace sum: positive for counter-clockwise points, negative for clockwise ones.
float SignedArea(const std::vector<b2Vec2>& p) {
    float area = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const b2Vec2& a = p[i];
        const b2Vec2& b = p[(i + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Expects counter-clockwise points, where a right turn marks a dent; points in a straight line
// pass.
bool IsConvex(const std::vector<b2Vec2>& p) {
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0.0f) {
            return false;
        }
    }
    return true;
}

// Needs a, b, c counter-clockwise; a point on an edge counts as inside.
bool InTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Splits a simple counter-clockwise polygon into triangles by cutting off ears.
std::vector<std::vector<b2Vec2>> Triangulate(std::vector<b2Vec2> p) {
    std::vector<std::vector<b2Vec2>> out;
    // Each pass removes one point, so n - 3 passes are enough; the guard only bounds the loop.
    // Five points need 2 passes and get at most 33.
    std::size_t guard = p.size() * p.size() + 8;
    while (p.size() > 3 && guard-- > 0) {
        bool cut = false;
        for (std::size_t i = 0; i < p.size() && !cut; ++i) {
            const b2Vec2 a = p[(i + p.size() - 1) % p.size()];
            const b2Vec2 b = p[i];
            const b2Vec2 c = p[(i + 1) % p.size()];
            // A corner that bends inwards or is straight cannot be an ear.
            if (Cross(a, b, c) <= 0.0f) {
                continue;
            }
            bool empty = true;
            for (std::size_t j = 0; j < p.size() && empty; ++j) {
                const b2Vec2 q = p[j];
                // Corners are excluded by value, not index, so another point at the same place as
                // a corner does not block the ear.
                if (q != a && q != b && q != c && InTriangle(q, a, b, c)) {
                    empty = false;
                }
            }
            if (empty) {
                out.push_back({a, b, c});
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                cut = true;
            }
        }
        if (!cut) {
            break;  // not a simple polygon: keep what could be cut
        }
    }
    if (p.size() == 3) {
        out.push_back(p);
    }
    return out;
}

bool Usable(const std::vector<b2Vec2>& piece) {
    if (std::fabs(SignedArea(piece)) < kMinArea) {
        return false;
    }
    for (std::size_t i = 0; i < piece.size(); ++i) {
        for (std::size_t j = i + 1; j < piece.size(); ++j) {
            if (b2Distance(piece[i], piece[j]) < kMinEdge) {
                return false;
            }
        }
    }
    return true;
}

// Compares exactly, without a tolerance: the smallest change rebuilds the body, so slow movement
// cannot build up unnoticed.
bool SameAffine(const Transform::Affine& x, const Transform::Affine& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

}  // namespace

struct PhysicsService::Impl {
    struct Body {
        Handle<Collider2D> collider;
        std::uint64_t order = 0;
        // Stays b2_nullNode while the body has no usable shape; the tree then never offers it to a
        // query.
        int proxy = b2_nullNode;
        bool dirty = true;
        // The transform the shapes were last built with; SyncTransforms compares it with the
        // current one to detect movement.
        Transform::Affine builtFrom;
        std::vector<b2PolygonShape> polygons;
        std::vector<b2EdgeShape> edges;
    };

    b2DynamicTree tree;
    std::unordered_map<const Collider2D*, Body> bodies;
    std::uint64_t nextOrder = 0;

    // Builds the shapes anew from the collider's points and current transform. The old proxy and
    // shapes go first, so each early return leaves a body that circle queries miss and that
    // Distance reports as infinitely far.
    void Rebuild(Body& body) {
        if (body.proxy != b2_nullNode) {
            tree.DestroyProxy(body.proxy);
            body.proxy = b2_nullNode;
        }
        body.polygons.clear();
        body.edges.clear();
        Collider2D& collider = *body.collider;
        const Transform::Affine& m = collider.transform().localToWorld();
        body.builtFrom = m;
        body.dirty = false;

        std::vector<b2Vec2> world;
        for (const Vector2& p : collider.points()) {
            const Vector3 w = m.Apply({p.x, p.y, 0.0f});
            world.emplace_back(w.x, w.y);
        }
        if (world.empty()) {
            return;
        }
        if (collider.IsClosed()) {
            if (world.size() < 3) {
                return;
            }
            // The winding is judged after the transform, since a mirroring scale turns a
            // counter-clockwise outline clockwise; the convexity test and the triangulation both
            // need counter-clockwise points.
            if (SignedArea(world) < 0.0f) {
                std::reverse(world.begin(), world.end());
            }
            std::vector<std::vector<b2Vec2>> pieces;
            // One Box2D polygon holds only convex outlines of up to b2_maxPolygonVertices points;
            // others are split into triangles.
            if (world.size() <= b2_maxPolygonVertices && IsConvex(world)) {
                pieces.push_back(world);
            } else {
                pieces = Triangulate(world);
            }
            for (const auto& piece : pieces) {
                if (!Usable(piece)) {
                    continue;
                }
                b2PolygonShape shape;
                shape.Set(piece.data(), static_cast<int32>(piece.size()));
                shape.m_radius = 0.0f;  // exact outline, no skin
                body.polygons.push_back(shape);
            }
        } else {
            for (std::size_t i = 0; i + 1 < world.size(); ++i) {
                if (b2Distance(world[i], world[i + 1]) < kMinEdge) {
                    continue;
                }
                b2EdgeShape shape;
                shape.SetTwoSided(world[i], world[i + 1]);
                shape.m_radius = 0.0f;
                body.edges.push_back(shape);
            }
        }
        if (body.polygons.empty() && body.edges.empty()) {
            return;
        }
        b2AABB box;
        box.lowerBound = world[0];
        box.upperBound = world[0];
        for (const b2Vec2& w : world) {
            box.lowerBound = b2Min(box.lowerBound, w);
            box.upperBound = b2Max(box.upperBound, w);
        }
        // The tree keeps this address as user data. It stays valid when the map grows, because
        // unordered_map does not move its elements on a rehash.
        body.proxy = tree.CreateProxy(box, &body);
    }

    bool Overlaps(const Body& body, const b2CircleShape& circle) const {
        // Shapes and circle are already in world coordinates, so neither needs a further
        // transform.
        b2Transform identity;
        identity.SetIdentity();
        for (const b2PolygonShape& shape : body.polygons) {
            if (b2TestOverlap(&shape, 0, &circle, 0, identity, identity)) {
                return true;
            }
        }
        for (const b2EdgeShape& shape : body.edges) {
            if (b2TestOverlap(&shape, 0, &circle, 0, identity, identity)) {
                return true;
            }
        }
        return false;
    }
};

PhysicsService::PhysicsService(Runtime&) : impl_(std::make_unique<Impl>()) {}

PhysicsService::~PhysicsService() = default;

void PhysicsService::Add(Collider2D& collider) {
    // Adding a collider again reuses its entry but gives it a new place in the order; a proxy it
    // still has is replaced by the next Rebuild.
    Impl::Body& body = impl_->bodies[&collider];
    body.collider = Handle<Collider2D>(&collider);
    body.order = impl_->nextOrder++;
    body.dirty = true;
}

void PhysicsService::Remove(Collider2D& collider) {
    auto it = impl_->bodies.find(&collider);
    if (it == impl_->bodies.end()) {
        return;
    }
    if (it->second.proxy != b2_nullNode) {
        impl_->tree.DestroyProxy(it->second.proxy);
    }
    impl_->bodies.erase(it);
}

void PhysicsService::MarkChanged(Collider2D& collider) {
    auto it = impl_->bodies.find(&collider);
    if (it != impl_->bodies.end()) {
        it->second.dirty = true;
    }
}

// Drops bodies whose collider handle has become empty, then rebuilds those flagged dirty or moved
// since their last build. Unchanged bodies cost one comparison.
void PhysicsService::SyncTransforms() {
    for (auto it = impl_->bodies.begin(); it != impl_->bodies.end();) {
        Impl::Body& body = it->second;
        if (!body.collider) {
            if (body.proxy != b2_nullNode) {
                impl_->tree.DestroyProxy(body.proxy);
            }
            it = impl_->bodies.erase(it);
            continue;
        }
        if (body.dirty || !SameAffine(body.builtFrom, body.collider->transform().localToWorld())) {
            impl_->Rebuild(body);
        }
        ++it;
    }
}

std::vector<Handle<Collider2D>> PhysicsService::Query(Vector2 center, float radius, int layerMask,
                                                      bool firstOnly) {
    SyncTransforms();
    b2CircleShape circle;
    circle.m_p.Set(center.x, center.y);
    // A negative radius counts as zero, which makes the query a point test.
    circle.m_radius = std::max(radius, 0.0f);

    struct Query {
        const Impl* impl;
        const b2CircleShape* circle;
        int mask;
        bool firstOnly;
        std::vector<const Impl::Body*> found;
        bool QueryCallback(int32 proxy) {
            const auto* body = static_cast<const Impl::Body*>(impl->tree.GetUserData(proxy));
            // The tree reports candidates in no useful order, so with firstOnly the earliest
            // enabled hit so far is kept and later ones are skipped before the costlier shape
            // test. With hits of order 5, 2 and 7, 2 replaces 5 and 7 is never tested.
            if ((firstOnly && !found.empty() && body->order > found.front()->order) ||
                !body->collider || !body->collider->isActiveAndEnabled() ||
                !LayerMask::Contains(mask, body->collider->gameObject().layer())) {
                // Returning true tells the tree to go on; false would end the search with
                // candidates left.
                return true;
            }
            if (impl->Overlaps(*body, *circle)) {
                if (firstOnly) {
                    found.assign(1, body);
                } else {
                    found.push_back(body);
                }
            }
            return true;
        }
    } query{impl_.get(), &circle, layerMask, firstOnly, {}};

    b2AABB box;
    box.lowerBound.Set(center.x - circle.m_radius, center.y - circle.m_radius);
    box.upperBound.Set(center.x + circle.m_radius, center.y + circle.m_radius);
    impl_->tree.Query(&query, box);
    std::sort(query.found.begin(), query.found.end(),
              [](const Impl::Body* a, const Impl::Body* b) { return a->order < b->order; });
    std::vector<Handle<Collider2D>> colliders;
    for (const Impl::Body* body : query.found) {
        colliders.push_back(body->collider);
    }
    return colliders;
}

Handle<Collider2D> PhysicsService::OverlapCircle(Vector2 center, float radius, int layerMask) {
    const std::vector<Handle<Collider2D>> found = Query(center, radius, layerMask, true);
    return found.empty() ? Handle<Collider2D>() : found.front();
}

std::vector<Handle<Collider2D>> PhysicsService::OverlapCircleAll(Vector2 center, float radius,
                                                                 int layerMask) {
    return Query(center, radius, layerMask, false);
}

// Takes the minimum over the collider's pieces, so a triangulated polygon measures like a whole
// one: pieces at 3 and 1.5 units give 1.5.
float PhysicsService::Distance(const Collider2D& collider, Vector2 point) {
    SyncTransforms();
    const auto it = impl_->bodies.find(&collider);
    if (it == impl_->bodies.end() || !collider.isActiveAndEnabled()) {
        return std::numeric_limits<float>::infinity();
    }
    const Impl::Body& body = it->second;
    const b2Vec2 at(point.x, point.y);
    b2DistanceInput input;
    // The point takes part as a shape of a single vertex with no radius.
    input.proxyB.Set(&at, 1, 0.0f);
    input.transformA.SetIdentity();
    input.transformB.SetIdentity();
    input.useRadii = false;
    // Remains infinite when the body has no shapes, for example a polygon with fewer than three
    // points.
    float nearest = std::numeric_limits<float>::infinity();
    auto measure = [&](const b2Shape& shape) {
        input.proxyA.Set(&shape, 0);
        b2SimplexCache cache;
        // An empty cache makes b2Distance start afresh instead of from an earlier result.
        cache.count = 0;
        b2DistanceOutput output;
        b2Distance(&output, &cache, &input);
        nearest = std::min(nearest, output.distance);
    };
    for (const b2PolygonShape& shape : body.polygons) {
        measure(shape);
    }
    for (const b2EdgeShape& shape : body.edges) {
        measure(shape);
    }
    return nearest;
}

}  // namespace Engine
