/*
 * Computes a layout rectangle from the parent's rectangle, the anchors, the pivot and the size,
 * and writes the resulting position into the object's Transform. The flow also runs backwards:
 * Sync notices when something moved the Transform directly and folds that move into the anchored
 * position. The property setters first bring the position up to date, then change fields, then
 * call Reflow, which places the object and, if its rectangle changed, passes the change to the
 * children, its own layout group and the parent's. placedLocal_ and lastRect_ remember the last
 * placement and rectangle that such changes are measured against.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {

ENGINE_DEFINE_COMPONENT(RectTransform)

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_)
        .Field("sizeDelta", &RectTransform::sizeDelta_);
}

void RectTransform::Awake() {
    Place();
    // Sets the baseline for Reflow, which spreads a change only when the rectangle differs from
    // this one.
    lastRect_ = rect();
}

void RectTransform::OnEnable() {
    ParentLayoutChanged(nullptr);
}

void RectTransform::OnDisable() {
    // Names itself as leaving, so that the parent's group can arrange the others without it.
    ParentLayoutChanged(this);
}

void RectTransform::OnTransformParentChanged() {
    // The transform kept its world (or local) placement; the anchored position is now read
    // against the new parent's rectangle.
    const Vector3 local = transform().localPosition();
    // The inverse of Place: with the Transform at x 30 and the new reference point at x 50, the
    // anchored x becomes -20.
    anchoredPosition_ = local.xy() - AnchorReference(ParentRect());
    placedLocal_ = local.xy();
    placedParent_ = transform().parentRaw();
    placed_ = true;
    // Stretched anchors can give another size under the new parent, and only then do the children
    // need placing again.
    const Rect now = rect();
    if (!(now == lastRect_)) {
        lastRect_ = now;
        ReflowChildren();
    }
}

// Adds only the distance moved since the last placement: placed at x 100 and found at 130, the
// anchored x grows by 30. A root canvas is left out, because it moves its own Transform and that
// is no change of layout.
void RectTransform::Sync() const {
    if (!placed_ || drivenByCanvas_) {
        return;
    }
    const Vector3 local = transform().localPosition();
    if (local.x != placedLocal_.x || local.y != placedLocal_.y) {
        anchoredPosition_ += local.xy() - placedLocal_;
        placedLocal_ = local.xy();
    }
}

// Worked out anew up the chain of parents at each call, so it follows a change above at once. The
// chain ends at a parent that has no RectTransform.
Rect RectTransform::ParentRect() const {
    const Transform* parent = transform().parentRaw();
    if (!parent) {
        return {};
    }
    if (Handle<RectTransform> rt = parent->gameObject().GetComponent<RectTransform>()) {
        return rt->rect();
    }
    return {};
}

// The point an anchored position of zero stands for, found by going from the lower to the upper
// anchor by the pivot. With parent x -200, width 400, anchors 0 and 1 and pivot 0.25 it lies at
// -200 + 400 * 0.25 = -100.
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    const float x0 = parent.x + anchorMin_.x * parent.width;
    const float y0 = parent.y + anchorMin_.y * parent.height;
    const float x1 = parent.x + anchorMax_.x * parent.width;
    const float y1 = parent.y + anchorMax_.y * parent.height;
    return {x0 + (x1 - x0) * pivot_.x, y0 + (y1 - y0) * pivot_.y};
}

Rect RectTransform::rect() const {
    const Rect parent = ParentRect();
    // The anchored share of the parent plus sizeDelta: parent width 400, anchors 0.25 and 0.75 and
    // a delta of -20 give 180. The origin is the pivot, so with pivot 0.5 the rectangle starts at
    // x -90.
    const float w = (anchorMax_.x - anchorMin_.x) * parent.width + sizeDelta_.x;
    const float h = (anchorMax_.y - anchorMin_.y) * parent.height + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

void RectTransform::Place() {
    Transform& t = transform();
    Vector3 local = t.localPosition();
    const Handle<Canvas> canvas = GetComponent<Canvas>();
    drivenByCanvas_ = canvas && canvas->isRootCanvas();
    placedParent_ = t.parentRaw();
    if (drivenByCanvas_) {
        // A root canvas places its own transform in front of its camera or on the screen.
        anchoredPosition_ = {};
        placedLocal_ = local.xy();
        placed_ = true;
        return;
    }
    if (placed_) {
        // Takes in a direct move of the Transform before its position is overwritten below;
        // otherwise that move would be lost.
        Sync();
    }
    const Vector2 at = AnchorReference(ParentRect()) + anchoredPosition_;
    // Only x and y belong to the layout; the z read above is written back as it was.
    local.x = at.x;
    local.y = at.y;
    placedLocal_ = at;
    placed_ = true;
    t.SetLocalPosition(local);
}

void RectTransform::Reflow(bool notifyParentLayout) {
    Place();
    const Rect now = rect();
    // The rectangle is relative to its own pivot, so a mere move leaves it equal and stops here:
    // the children travel with the Transform.
    if (now == lastRect_) {
        return;
    }
    // A new pivot alters the rectangle's origin but not its size, and only a new size concerns the
    // parent's group.
    const bool sizeChanged = now.width != lastRect_.width || now.height != lastRect_.height;
    // Stored before anything is passed on, so a call that comes back here with the same rectangle
    // ends early.
    lastRect_ = now;
    ReflowChildren();
    if (Handle<LayoutGroup> group = GetComponent<LayoutGroup>()) {
        group->SetLayout();
    }
    if (notifyParentLayout && sizeChanged) {
        ParentLayoutChanged(nullptr);
    }
}

void RectTransform::ReflowChildren() {
    Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (Handle<RectTransform> child =
                t.GetChildRaw(i)->gameObject().GetComponent<RectTransform>()) {
            // Passes false because this change comes from the parent, whose own group is arranged
            // after its children in Reflow.
            child->Reflow(false);
        }
    }
}

void RectTransform::ParentLayoutChanged(const RectTransform* leaving) {
    if (const Transform* parent = transform().parentRaw()) {
        if (Handle<LayoutGroup> group = parent->gameObject().GetComponent<LayoutGroup>()) {
            group->SetLayout(leaving);
        }
    }
}

void RectTransform::SetCanvasSize(Vector2 size) {
    // Equal anchors cancel the parent's share, so the rectangle is exactly the given size around
    // its middle: 1920 by 1080 runs from -960, -540.
    anchorMin_ = {0.0f, 0.0f};
    anchorMax_ = {0.0f, 0.0f};
    pivot_ = {0.5f, 0.5f};
    anchoredPosition_ = {};
    sizeDelta_ = size;
    Reflow(false);
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchorMin(Vector2 value) {
    Sync();
    anchorMin_ = value;
    Reflow(true);
}

void RectTransform::SetAnchorMax(Vector2 value) {
    Sync();
    anchorMax_ = value;
    Reflow(true);
}

void RectTransform::SetPivot(Vector2 value) {
    Sync();
    pivot_ = value;
    Reflow(true);
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    // Needed even though the value is replaced: Place syncs again, and a direct move not yet taken
    // in would be added on top of the new value.
    Sync();
    anchoredPosition_ = value;
    Reflow(true);
}

void RectTransform::SetSizeDelta(Vector2 value) {
    Sync();
    sizeDelta_ = value;
    Reflow(true);
}

Vector2 RectTransform::offsetMin() const {
    const Vector2 ap = anchoredPosition();
    return {ap.x - sizeDelta_.x * pivot_.x, ap.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    const Vector2 ap = anchoredPosition();
    return {ap.x + sizeDelta_.x * (1.0f - pivot_.x), ap.y + sizeDelta_.y * (1.0f - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 value) {
    // Reading offsetMin also syncs the position, so it must come before the fields change. From
    // offsets -40 and 60 at pivot 0.5, a new minimum of -20 makes sizeDelta 80 and the position
    // 20, and the maximum stays at 60.
    const Vector2 change = value - offsetMin();
    sizeDelta_ -= change;
    anchoredPosition_ += Vector2{change.x * (1.0f - pivot_.x), change.y * (1.0f - pivot_.y)};
    Reflow(true);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 change = value - offsetMax();
    sizeDelta_ += change;
    // Moving by the pivot's share of the growth keeps the lower-left corner where it is.
    anchoredPosition_ += Vector2{change.x * pivot_.x, change.y * pivot_.y};
    Reflow(true);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Sync();
    const Rect parent = ParentRect();
    if (axis == Axis::Horizontal) {
        // Takes off what the anchors already supply: a width of 300 in a parent of 400 with
        // anchors 0 and 1 needs a delta of -100.
        sizeDelta_.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
    } else {
        sizeDelta_.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
    }
    Reflow(true);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Sync();
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    // The references pick the fields of one axis, so the other axis keeps its anchors, size and
    // position.
    float& minA = vertical ? anchorMin_.y : anchorMin_.x;
    float& maxA = vertical ? anchorMax_.y : anchorMax_.x;
    float& delta = vertical ? sizeDelta_.y : sizeDelta_.x;
    float& position = vertical ? anchoredPosition_.y : anchoredPosition_.x;
    const float pivot = vertical ? pivot_.y : pivot_.x;
    minA = anchor;
    maxA = anchor;
    delta = size;
    // The position is that of the pivot, measured inwards from the edge: inset 10, size 100 and
    // pivot 0.5 give 60 from the left and -60 from the right.
    position = end ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    Reflow(true);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    // Corners run from lower left over upper left and upper right to lower right.
    const Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.xMin(), r.yMin(), 0}), t.TransformPoint({r.xMin(), r.yMax(), 0}),
            t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.xMax(), r.yMin(), 0})};
}

Vector3 RectTransform::WorldCenter() const {
    // Differs from the Transform's own position unless the pivot is in the middle.
    const Rect r = rect();
    const Vector2 c = r.center();
    return transform().TransformPoint({c.x, c.y, 0});
}

bool RectTransform::ContainsWorldPoint(Vector3 world) const {
    // A rectangle scaled to nothing (a popup before it pops in) covers no point, not the one
    // it has shrunk to.
    const Transform::Affine& m = transform().localToWorld();
    if (m.a * m.d - m.b * m.c == 0.0f) {
        return false;
    }
    // Testing in local space lets a rotated or scaled rectangle be checked as an upright one.
    const Vector3 local = transform().InverseTransformPoint(world);
    return rect().Contains(local.xy());
}

}  // namespace Engine
