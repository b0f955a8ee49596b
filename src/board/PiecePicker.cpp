/*
 * Finds the piece a touch takes, in two passes. The first collects the triangles under a small
 * circle and keeps the uppermost piece among those that may be taken. The second runs only when
 * the circle met no piece at all, and measures the distance to the cells of the pieces not yet
 * placed.
 */
#include "board/PiecePicker.h"

#include <algorithm>
#include <limits>

#include "board/Shape.h"
#include "board/Triangle.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/Transform.h"

namespace Game {
namespace {

// Drawn over: a higher sorting order, or the same order later among the tray's children.
bool DrawnOver(const Engine::Handle<Shape>& a, const Engine::Handle<Shape>& b) {
    // Equal orders are common, as resting pieces share one, so the sibling index decides between
    // them.
    if (a->GetSortingOrder() != b->GetSortingOrder()) {
        return a->GetSortingOrder() > b->GetSortingOrder();
    }
    return a->transform().GetSiblingIndex() > b->transform().GetSiblingIndex();
}

bool Listed(const std::vector<Engine::Handle<Shape>>& pieces, const Engine::Handle<Shape>& s) {
    return std::find(pieces.begin(), pieces.end(), s) != pieces.end();
}

}  // namespace

Engine::Handle<Shape> PiecePicker::Pick(const std::vector<Engine::Handle<Shape>>& pieces,
                                        Engine::Vector2 w, float reach, int layerMask) {
    Engine::Handle<Shape> top;
    bool onPiece = false;
    for (const Engine::Handle<Engine::Collider2D>& hit :
         Engine::Physics2D::OverlapCircleAll(w, kTouchRadius, layerMask)) {
        const Engine::Handle<Engine::Transform> parent = hit->transform().parent();
        const Engine::Handle<Shape> shape = parent ? parent->GetComponent<Shape>() : nullptr;
        if (!shape) {
            continue;
        }
        // Set even for a piece that is not listed: such a piece blocks the touch, and the result
        // is none rather than a neighbour.
        onPiece = true;
        if (Listed(pieces, shape) && (!top || DrawnOver(shape, top))) {
            top = shape;
        }
    }
    if (top || onPiece) {
        return top;
    }
    Engine::Handle<Shape> nearest;
    float best = std::numeric_limits<float>::infinity();
    for (const Engine::Handle<Shape>& shape : pieces) {
        if (!shape || shape->Placed()) {
            continue;
        }
        for (const Engine::Handle<Triangle>& t : shape->GetShapeBoxes()) {
            const auto collider = t ? t->GetComponent<Engine::PolygonCollider2D>() : nullptr;
            const float d = collider ? Engine::Physics2D::Distance(*collider, w)
                                     : std::numeric_limits<float>::infinity();
            // On equal distances the piece listed first stays. With no candidate, best remains
            // infinite and fails the test against any finite reach.
            if (d < best) {
                best = d;
                nearest = shape;
            }
        }
    }
    return best <= reach ? nearest : nullptr;
}

}  // namespace Game
