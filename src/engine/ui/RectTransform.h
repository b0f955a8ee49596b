#pragma once

#include <array>

#include "engine/core/EnumNames.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"

namespace Engine {

// The layout rectangle of a UI object, placed inside its parent's rectangle. Anchors (minimum
// and maximum, 0..1 of the parent from its bottom-left) mark a point or an area of the parent;
// the pivot (0..1 of the rectangle) is the point that sits at the anchored position from that
// anchor reference; the size is the anchor area's size plus sizeDelta. The insets (offsetMin,
// offsetMax) are the distances of the rectangle's corners from the anchor corners.
//
// The rectangle owns its object's local x and y: the Transform's local position is the pivot's
// place in the parent's local space, so transform().position() is the world position of the
// pivot. Layout happens at once on every change (anchors, size, pivot, the parent's rectangle,
// the canvas size), so positions are never stale when game code reads them. Moving the
// transform directly (a tween, an animation, SetLocalPosition) moves the anchored position by
// the same amount.
class RectTransform : public Component {
    ENGINE_COMPONENT(RectTransform, Component, "Engine.RectTransform")

public:
    enum class Edge { Left, Right, Top, Bottom };
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 value);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 value);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 value);
    // The lower-left corner's distance from the lower-left anchor corner.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    // The upper-right corner's distance from the upper-right anchor corner.
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);

    // The rectangle in its own local space: the pivot at (0, 0).
    Rect rect() const;
    // The corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The world position of the rectangle's centre.
    Vector3 WorldCenter() const;
    // True when the world point lies inside the rectangle (the boundary counts); never for a
    // rectangle scaled to nothing.
    bool ContainsWorldPoint(Vector3 world) const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one edge of its parent, inset from it and of that size along the
    // edge's axis (what layout groups use).
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent's rectangle in the parent's local space: a zero rectangle at the parent's
    // origin for a parent without one.
    Rect ParentRect() const;

    static void Reflect(TypeBuilder<RectTransform>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    friend class Canvas;

    // Takes in moves of the transform made behind the rectangle's back.
    void Sync() const;
    Vector2 AnchorReference(const Rect& parent) const;
    // Writes the local position from the anchored position and the parent's rectangle.
    void Place();
    // Places the rectangle and, if its rectangle changed, its children; tells layout groups.
    void Reflow(bool notifyParentLayout);
    void ReflowChildren();
    void ParentLayoutChanged(const RectTransform* leaving);
    // The size a root canvas gives its rectangle, instead of the anchors.
    void SetCanvasSize(Vector2 size);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    mutable Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100.0f, 100.0f};

    mutable bool placed_ = false;
    bool drivenByCanvas_ = false;
    mutable Vector2 placedLocal_{};
    const Transform* placedParent_ = nullptr;
    Rect lastRect_{};
};

template <>
struct EnumNames<RectTransform::Edge> {
    static constexpr std::array<const char*, 4> names = {"Left", "Right", "Top", "Bottom"};
};

}  // namespace Engine
