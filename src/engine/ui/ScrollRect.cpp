/*
 * Moves the content from pointer drags as they arrive, then lets LateTick run the spring, the
 * glide and the change event. While a drag lasts, LateTick measures velocity_ from the content's
 * movement, and after release it spends that velocity. Both paths rely on viewBounds_ and
 * contentBounds_, which UpdateBounds has to refresh before CalculateOffset reads them. Drags and
 * glides write through SetContentAnchoredPosition, which respects the enabled axes, whereas
 * SetNormalizedPosition writes directly.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIService.h"

namespace Engine {

ENGINE_DEFINE_COMPONENT(ScrollRect)

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
    t.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("onValueChanged", &ScrollRect::onValueChanged);
}

namespace {

// A critically damped spring towards target, as the elastic ends use it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when elasticity is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Reaching or passing the target snaps to it, and the velocity becomes zero because out then
    // equals target; without this a long frame could overshoot.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = dt > 0.0f ? (out - target) / dt : 0.0f;
    }
    return out;
}

// How far a drag past the end moves the content: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    // The result approaches viewSize but stays below it: 100 past the end of a 500 view gives (1 -
    // 1 / 1.11) * 500, about 49.5. The sign follows overStretching.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

float& Axis(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Axis(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

void ScrollRect::OnEnable() {
    Runtime::Current().Service<UIService>().AddScrollRect(*this);
    // The first LateTick after enabling then only records the state, so enabling by itself raises
    // no event.
    hasPrevData_ = false;
}

void ScrollRect::OnDisable() {
    if (UIService* service = Runtime::Current().FindService<UIService>()) {
        service->RemoveScrollRect(*this);
    }
    dragging_ = false;
    velocity_ = {};
}

RectTransform* ScrollRect::ViewRect() const {
    if (viewport) {
        return viewport.Get();
    }
    return GetComponent<RectTransform>().Get();
}

// Leaves both boxes empty when there is no view or content. The members are mutable so that const
// readers such as normalizedPosition can refresh them.
void ScrollRect::UpdateBounds() const {
    const RectTransform* view = ViewRect();
    if (!view || !content) {
        viewBounds_ = {};
        contentBounds_ = {};
        return;
    }
    const Rect v = view->rect();
    viewBounds_ = {{v.xMin(), v.yMin()}, {v.xMax(), v.yMax()}};
    const auto corners = content->GetWorldCorners();
    Vector2 lo = view->transform().InverseTransformPoint(corners[0]).xy();
    Vector2 hi = lo;
    // Taking the extremes of all corners gives an axis-aligned box in view space even when the
    // content is rotated or scaled against the view.
    for (const Vector3& c : corners) {
        const Vector2 p = view->transform().InverseTransformPoint(c).xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // A content smaller than the view counts as the view's size, placed by its pivot.
    Vector2 size = hi - lo;
    Vector2 centre = (lo + hi) * 0.5f;
    const Vector2 excess = viewBounds_.size() - size;
    const Vector2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (Axis(excess, axis) > 0.0f) {
            // Padding grows away from the pivot. With a view 500 high, content 300 high and pivot
            // y 1, the centre drops by 200 * 0.5 = 100, so the top edge stays where it was and the
            // extra 200 lies below.
            Axis(centre, axis) -= Axis(excess, axis) * (Axis(pivot, axis) - 0.5f);
            Axis(size, axis) = Axis(viewBounds_.size(), axis);
        }
    }
    contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction that closes a gap between content and view after the content moves by
// delta. With the view at 0 to 500 and content at 0 to 800, a delta of 30 opens a gap on the left
// and gives -30. Since UpdateBounds makes content at least as large as the view, only one end of
// an axis can have a real gap; the 0.001 tolerance absorbs rounding.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted) {
        return offset;
    }
    const Vector2 min = contentBounds_.min + delta;
    const Vector2 max = contentBounds_.max + delta;
    if (horizontal) {
        const float minOffset = viewBounds_.min.x - min.x;
        const float maxOffset = viewBounds_.max.x - max.x;
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (vertical) {
        const float minOffset = viewBounds_.min.y - min.y;
        const float maxOffset = viewBounds_.max.y - max.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

// Needs a non-null content, which the callers check. A disabled axis keeps its present value, and
// the bounds are refreshed after a move so that they match the new position.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    const Vector2 now = content->anchoredPosition();
    if (!horizontal) {
        position.x = now.x;
    }
    if (!vertical) {
        position.y = now.y;
    }
    if (!(position == now)) {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

bool ScrollRect::LocalCursor(Vector2 screen, Vector2& local) const {
    const RectTransform* view = ViewRect();
    const Handle<Canvas> canvas = Canvas::Of(gameObject());
    if (!view || !canvas) {
        return false;
    }
    local = view->transform().InverseTransformPoint(canvas->ScreenToWorldPoint(screen)).xy();
    return true;
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) {
    // Stops a running glide before the drag begins.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    // LocalCursor comes last because it writes the drag's starting point, which should change only
    // if the drag can start.
    if (!isActiveAndEnabled() || !content || !LocalCursor(e.position, pointerStartLocalCursor_)) {
        return;
    }
    UpdateBounds();
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    Vector2 cursor;
    if (!dragging_ || !isActiveAndEnabled() || !content || !LocalCursor(e.position, cursor)) {
        return;
    }
    UpdateBounds();
    // Measured from the start of the drag rather than added up per event, so rounding and rubber
    // resistance do not accumulate.
    Vector2 position = contentStartPosition_ + (cursor - pointerStartLocalCursor_);
    // The bounds describe the content where it is now, so the delta is taken from its current
    // position and not from the drag's start.
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (Axis(offset, axis) != 0.0f) {
                // The offset has already brought the content back to its end; this gives part of
                // the overshoot back. Dragged 100 past the left end of a 500 view, the offset is
                // -100 and the content rests about 49.5 past the end. Clamped movement skips this
                // and stays at the end.
                Axis(position, axis) -=
                    RubberDelta(Axis(offset, axis), Axis(viewBounds_.size(), axis));
            }
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

// Works in a fixed order: spring or glide, then velocity measurement, then change detection. The
// last step overwrites prevPosition_, which the measurement still needs.
void ScrollRect::LateTick(float dt) {
    if (!content) {
        return;
    }
    UpdateBounds();
    const Vector2 offset = CalculateOffset({});
    if (!dragging_ && (!(offset == Vector2{}) || !(velocity_ == Vector2{})) && dt > 0.0f) {
        Vector2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = Axis(velocity_, axis);
            // On an axis past its end the spring replaces the glide. It takes over the current
            // speed by reference, so a fast release carries on smoothly into the spring.
            if (movementType == MovementType::Elastic && Axis(offset, axis) != 0.0f) {
                const float from = Axis(position, axis);
                Axis(position, axis) =
                    SmoothDamp(from, from + Axis(offset, axis), speed, elasticity, dt);
                if (std::fabs(speed) < 1.0f) {
                    speed = 0.0f;
                }
            } else if (inertia) {
                // decelerationRate is the share of speed left after one second, whatever the frame
                // rate: at 0.135, a speed of 1000 falls to 135. Below 1 unit per second it is cut
                // to zero, since the decay alone would not end.
                speed *= std::pow(decelerationRate, dt);
                if (std::fabs(speed) < 1.0f) {
                    speed = 0.0f;
                }
                Axis(position, axis) += speed * dt;
            } else {
                speed = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            // The glide may have carried the content past an end, so the new position is checked
            // again before it is applied.
            position += CalculateOffset(position - content->anchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0.0f) {
        const Vector2 moved = (content->anchoredPosition() - prevPosition_) / dt;
        // Blends towards the latest speed to even out jerky pointer input: a 0.02 second frame
        // contributes a fifth, and frames of 0.1 seconds or more replace the old value.
        const float k = std::min(1.0f, dt * 10.0f);
        velocity_ = velocity_ + (moved - velocity_) * k;
    }
    if (!hasPrevData_ || !(viewBounds_ == prevViewBounds_) ||
        !(contentBounds_ == prevContentBounds_) ||
        !(content->anchoredPosition() == prevPosition_)) {
        const bool first = !hasPrevData_;
        // Recorded before the event is raised, so a listener that moves the content causes a
        // change the next LateTick can detect.
        UpdatePrevData();
        if (!first) {
            onValueChanged.Invoke(normalizedPosition());
        }
    }
}

void ScrollRect::UpdatePrevData() {
    prevPosition_ = content ? content->anchoredPosition() : Vector2{};
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrevData_ = true;
}

Vector2 ScrollRect::normalizedPosition() const {
    UpdateBounds();
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        const float contentSize = Axis(contentBounds_.size(), axis);
        const float viewSize = Axis(viewBounds_.size(), axis);
        const float contentMin = Axis(contentBounds_.min, axis);
        const float viewMin = Axis(viewBounds_.min, axis);
        // With nothing hidden the division below would be by about zero, so the result is simply
        // one end or the other.
        if (contentSize <= viewSize + 0.001f) {
            Axis(out, axis) = viewMin > contentMin ? 1.0f : 0.0f;
        } else {
            // With the view starting at 0 and 500 long, and content starting at -150 and 800 long,
            // this is 150 / 300 = 0.5.
            Axis(out, axis) = (viewMin - contentMin) / (contentSize - viewSize);
        }
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(0, value.x);
    SetNormalizedPosition(1, value.y);
}

// The inverse of normalizedPosition: 0.5 with 300 hidden puts the content's minimum 150 before the
// view's. The value is not limited to 0 to 1, and the axis moves even if dragging along it is
// disabled. Moves of 0.01 or less are skipped; a real move also stops the glide on that axis.
void ScrollRect::SetNormalizedPosition(int axis, float value) {
    if (!content) {
        return;
    }
    UpdateBounds();
    const float hidden = Axis(contentBounds_.size(), axis) - Axis(viewBounds_.size(), axis);
    const float wantedMin = Axis(viewBounds_.min, axis) - value * hidden;
    Vector2 position = content->anchoredPosition();
    const float target = Axis(position, axis) + wantedMin - Axis(contentBounds_.min, axis);
    if (std::fabs(Axis(position, axis) - target) > 0.01f) {
        Axis(position, axis) = target;
        content->SetAnchoredPosition(position);
        Axis(velocity_, axis) = 0.0f;
        UpdateBounds();
    }
}

}  // namespace Engine
