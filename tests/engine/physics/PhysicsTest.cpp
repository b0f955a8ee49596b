/*
 * Checks the overlap and distance queries of Physics2D against polygon and edge colliders: which
 * collider is found, in what order, and how layers, transforms, enabling and changed points affect
 * the answer. Most tests place triangles with UpCell in a fresh TestRuntime and query them without
 * stepping a frame, so a change has to be visible to the very next query. A radius of 0 tests a
 * single point, where the reach of a circle would blur the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "support/TestRuntime.h"

namespace {

using Engine::Collider2D;
using Engine::GameObject;
using Engine::Handle;
using Engine::Physics2D;
using Engine::Vector2;

// Height of an equilateral triangle with sides of 1, the square root of 3 divided by 2.
constexpr float kH = 0.8660254f;
constexpr float kPick = 0.1f;  // the board picks pieces with a circle of this radius

// An up-pointing cell with its apex at the object's origin, as the cell templates have it.
Handle<Engine::PolygonCollider2D> UpCell(const std::string& name, Vector2 at,
                                         const std::string& layer = "Shape") {
    auto o = GameObject::Create(name);
    o->SetLayer(Engine::LayerMask::NameToLayer(layer));
    o->transform().SetPosition({at.x, at.y, 0});
    auto c = o->AddComponent<Engine::PolygonCollider2D>();
    // Points are relative to the object. For a cell at (2, 3) the apex is at (2, 3) and the base
    // runs from x 1.5 to 2.5 at y = 3 - 0.866 = 2.134.
    c->SetPoints({{0, 0}, {-0.5f, -kH}, {0.5f, -kH}});
    return c;
}

int ShapeMask() {
    return Engine::LayerMask::GetMask({"Shape"});
}

TEST(Physics, OverlapFindsTheTriangleUnderAPointAndMissesOutsideItsEdges) {
    Testing::TestRuntime rt;
    auto cell = UpCell("cell", {2, 3});
    const Handle<Collider2D> expected = cell;
    struct Probe {
        const char* what;
        Vector2 point;
        bool hit;
    };
    // With a radius of 0.1, a centre 0.09 below the base still touches it and one 0.11 below does
    // not. The two points beside the slanted edges are about 0.36 away from them, well out of
    // reach.
    const Probe probes[] = {
        {"centroid", {2, 3 - kH * 2 / 3}, true},
        {"near the apex, inside", {2, 2.95f}, true},
        {"circle reaching the base from below", {2, 3 - kH - 0.09f}, true},
        {"inside the box, outside the slanted edge", {1.55f, 2.95f}, false},
        {"inside the box, outside the other edge", {2.45f, 2.95f}, false},
        {"below the base beyond the radius", {2, 3 - kH - 0.11f}, false},
    };
    for (const Probe& p : probes) {
        const Handle<Collider2D> found = Physics2D::OverlapCircle(p.point, kPick, ShapeMask());
        EXPECT_EQ(found == expected, p.hit) << p.what;
        // On an expected miss the check above would also pass for some other collider; this one
        // demands an empty handle.
        EXPECT_EQ(static_cast<bool>(found), p.hit) << p.what;
    }
    // The point outside the edge is inside the bounds: the bounds test alone would take it.
    EXPECT_TRUE(cell->bounds().Contains({1.55f, 2.95f, 0}));
}

TEST(Physics, OverlapHonoursTheLayerMask) {
    Testing::TestRuntime rt;
    auto board = UpCell("board", {0, 0}, "Box");
    const Vector2 centre{0, -0.5f};
    EXPECT_FALSE(Physics2D::OverlapCircle(centre, kPick, ShapeMask()));
    EXPECT_EQ(Physics2D::OverlapCircle(centre, kPick, Engine::LayerMask::GetMask({"Box"})),
              Handle<Collider2D>(board));
    // Without a mask argument the Box layer is searched too.
    EXPECT_EQ(Physics2D::OverlapCircle(centre, kPick), Handle<Collider2D>(board));
    // Moving the object to another layer takes effect at once.
    board->gameObject().SetLayer(Engine::LayerMask::NameToLayer("Shape"));
    EXPECT_EQ(Physics2D::OverlapCircle(centre, kPick, ShapeMask()), Handle<Collider2D>(board));
}

TEST(Physics, OverlapFollowsMovedScaledAndRotatedObjects) {
    Testing::TestRuntime rt;
    auto tray = GameObject::Create("tray");
    auto cell = UpCell("cell", {0, 0});
    cell->transform().SetParent(&tray->transform());
    const Handle<Collider2D> expected = cell;

    // The misses further down mean something only if the cell is found at its starting place, so a
    // failure here ends the test.
    ASSERT_EQ(Physics2D::OverlapCircle({0, -0.5f}, kPick, ShapeMask()), expected);
    cell->transform().SetPosition({5, 5, 0});
    EXPECT_FALSE(Physics2D::OverlapCircle({0, -0.5f}, kPick, ShapeMask()));
    EXPECT_EQ(Physics2D::OverlapCircle({5, 4.5f}, kPick, ShapeMask()), expected);

    // Scaling the parent shrinks the cell about the parent's origin.
    cell->transform().SetLocalPosition({0, 0, 0});
    // At a quarter of its size the cell reaches down only to y = -0.25 * 0.866 = -0.217, so (0,
    // -0.15) is inside and (0, -0.5) is below it.
    tray->transform().SetLocalScale({0.25f, 0.25f, 1});
    EXPECT_FALSE(Physics2D::OverlapCircle({0, -0.5f}, 0.0f, ShapeMask()));
    EXPECT_EQ(Physics2D::OverlapCircle({0, -0.15f}, 0.0f, ShapeMask()), expected);
    const Engine::Bounds b = cell->bounds();
    EXPECT_NEAR(b.min().x, -0.125f, 1e-6f);
    EXPECT_NEAR(b.min().y, -0.25f * kH, 1e-6f);
    EXPECT_NEAR(b.max().y, 0.0f, 1e-6f);

    // Turned half round, the cell points down from its apex.
    tray->transform().SetLocalScale({1, 1, 1});
    // The base is now at y = 0.866 above the apex, so the hit moves from (0, -0.5) to (0, 0.5).
    cell->transform().SetLocalRotation(180);
    EXPECT_FALSE(Physics2D::OverlapCircle({0, -0.5f}, 0.0f, ShapeMask()));
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0.5f}, 0.0f, ShapeMask()), expected);
}

TEST(Physics, InactiveObjectsAndDisabledCollidersAreNotFound) {
    Testing::TestRuntime rt;
    auto cell = UpCell("cell", {0, 0});
    const Vector2 centre{0, -0.5f};
    cell->SetEnabled(false);
    EXPECT_FALSE(Physics2D::OverlapCircle(centre, kPick));
    cell->SetEnabled(true);
    EXPECT_TRUE(Physics2D::OverlapCircle(centre, kPick));
    cell->gameObject().SetActive(false);
    EXPECT_FALSE(Physics2D::OverlapCircle(centre, kPick));
    // Made active and found again first, so that the miss after the destruction cannot be left
    // over from the inactive state.
    cell->gameObject().SetActive(true);
    EXPECT_TRUE(Physics2D::OverlapCircle(centre, kPick));
    GameObject::DestroyImmediate(Handle<GameObject>(&cell->gameObject()));
    EXPECT_FALSE(Physics2D::OverlapCircle(centre, kPick));
}

TEST(Physics, OfSeveralOverlappingCollidersTheFirstEnabledIsFound) {
    Testing::TestRuntime rt;
    auto a = UpCell("a", {0, 0});
    auto b = UpCell("b", {0, 0});
    EXPECT_EQ(Physics2D::OverlapCircle({0, -0.5f}, kPick), Handle<Collider2D>(a));
    // Enabling again puts a behind b in the search order, although a was created first.
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapCircle({0, -0.5f}, kPick), Handle<Collider2D>(b));
}

TEST(Physics, AllOverlappingCollidersComeInTheOrderTheyWereEnabled) {
    Testing::TestRuntime rt;
    auto a = UpCell("a", {0, 0});
    auto b = UpCell("b", {0, 0});
    auto box = UpCell("box", {0, 0}, "Box");
    // On the right layer but out of reach, so a query that went by the mask alone would return it.
    // After a is enabled again the order is b, box, far, a, which gives b, a for the Shape mask.
    UpCell("far", {5, 0});
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, -0.5f}, kPick, ShapeMask()),
              (std::vector<Handle<Collider2D>>{b, a}));
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, -0.5f}, kPick).size(), 3u) << "every layer";
    EXPECT_TRUE(Physics2D::OverlapCircleAll({9, 9}, kPick).empty());
}

TEST(Physics, DistanceIsZeroInsideAndTheGapToTheOutlineOutside) {
    Testing::TestRuntime rt;
    auto cell = UpCell("cell", {0, 0});
    cell->transform().SetLocalScale({2, 2, 1});
    struct Probe {
        const char* what;
        Vector2 point;
        float distance;
    };
    // Distances are in world units. At scale 2 the base lies at y = -1.732 from x -1 to 1, so the
    // point at x 1.4 is 0.4 from the corner.
    const Probe probes[] = {
        {"inside", {0, -1}, 0.0f},
        {"on the base", {0, -2 * kH}, 0.0f},
        {"below the base", {0, -2 * kH - 0.3f}, 0.3f},
        {"above the apex", {0, 0.5f}, 0.5f},
        {"beside a base corner", {1.4f, -2 * kH}, 0.4f},
    };
    for (const Probe& p : probes) {
        EXPECT_NEAR(Physics2D::Distance(*cell, p.point), p.distance, 1e-4f) << p.what;
    }
    // A disabled collider is infinitely far away, even from a point that was inside it a moment
    // ago.
    cell->SetEnabled(false);
    EXPECT_TRUE(std::isinf(Physics2D::Distance(*cell, {0, -1})));
}

TEST(Physics, ConcavePolygonsAndEdgesCollideWithTheirRealOutline) {
    Testing::TestRuntime rt;
    // An L: the notch at the top right is empty.
    auto l = GameObject::Create("L")->AddComponent<Engine::PolygonCollider2D>();
    l->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_TRUE(Physics2D::OverlapCircle({1.5f, 0.5f}, 0));
    EXPECT_TRUE(Physics2D::OverlapCircle({0.5f, 1.5f}, 0));
    // (1.5, 1.5) lies on the straight line from (2, 1) to (1, 2), so a convex hull around the L
    // would be hit here. The real arms are 0.5 away, beyond the radius of 0.2.
    EXPECT_FALSE(Physics2D::OverlapCircle({1.5f, 1.5f}, 0.2f));

    // An open line collides along itself only.
    auto edgeObject = GameObject::Create("edge");
    edgeObject->transform().SetPosition({10, 0, 0});
    auto edge = edgeObject->AddComponent<Engine::EdgeCollider2D>();
    edge->SetPoints({{0, 0}, {1, 0}, {1, 1}});
    EXPECT_EQ(Physics2D::OverlapCircle({10.5f, 0.05f}, 0.1f), Handle<Collider2D>(edge));
    // The line from the last point (11, 1) back to the first (10, 0) would pass exactly through
    // (10.5, 0.5), so a hit here would mean the outline had been closed.
    EXPECT_FALSE(Physics2D::OverlapCircle({10.5f, 0.5f}, 0.1f));
    EXPECT_TRUE(Physics2D::OverlapCircle({11.0f, 0.5f}, 0.0f));
    const Engine::Bounds b = edge->bounds();
    EXPECT_EQ(b.min(), (Engine::Vector3{10, 0, 0}));
    EXPECT_EQ(b.max(), (Engine::Vector3{11, 1, 0}));
    // Changed points count from the next query on.
    edge->SetPoints({{0, 3}, {1, 3}});
    EXPECT_FALSE(Physics2D::OverlapCircle({11.0f, 0.5f}, 0.0f));
    EXPECT_TRUE(Physics2D::OverlapCircle({10.5f, 3.0f}, 0.0f));
}

TEST(Physics, BoundsCountTheBoundaryAsInside) {
    Testing::TestRuntime rt;
    auto cell = UpCell("cell", {1, 1});
    const Engine::Bounds b = cell->bounds();
    // The centre is that of the box, halfway between y = 1 - kH and y = 1, not the centroid of the
    // triangle.
    EXPECT_EQ(b.center, (Engine::Vector3{1, 1 - kH / 2, 0}));
    EXPECT_TRUE(b.Contains(b.max()));
    EXPECT_TRUE(b.Contains(b.min()));
    EXPECT_TRUE(b.Contains({b.max().x, b.center.y, 0}));
    EXPECT_FALSE(b.Contains({b.max().x + 1e-4f, b.center.y, 0}));
    // Degenerate outlines (a line, a point) find nothing but do no harm.
    cell->SetPoints({{0, 0}, {1, 0}, {2, 0}});
    // The flat outline runs from (1, 1) to (3, 1), right through the query point, and still is not
    // found: a polygon without area does not collide, unlike an edge.
    EXPECT_FALSE(Physics2D::OverlapCircle({1, 1}, 0.5f));
    cell->SetPoints({});
    EXPECT_FALSE(Physics2D::OverlapCircle({1, 1}, 0.5f));
}

}  // namespace
