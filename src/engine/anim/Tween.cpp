/*
 * Moves one axis of a transform from its position at creation to a target value over time. Start
 * creates the tween and registers it with the TweenService, which then calls Advance each frame
 * until it returns false. Kill and the loss of the target take effect at the next Advance, without
 * a completion call.
 */
#include "engine/anim/Tween.h"

#include <cmath>

#include "engine/anim/TweenService.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {
// Sums of 1/60 s steps miss round durations by a few ulps.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

Tween::Tween(Transform& target, Axis axis, float to, float duration, bool snapping)
    : target_(&target),
      axis_(axis),
      from_(axis == Axis::X ? target.localPosition().x : target.localPosition().y),
      to_(to),
      duration_(duration),
      snapping_(snapping) {}

std::shared_ptr<Tween> Tween::Start(Transform& target, Axis axis, float to, float duration,
                                    bool snapping) {
    auto tween = std::shared_ptr<Tween>(new Tween(target, axis, to, duration, snapping));
    // The service shares ownership, so the tween runs on even if the caller drops the returned
    // pointer.
    Runtime::Current().Service<TweenService>().Add(tween);
    return tween;
}

std::shared_ptr<Tween> Tween::LocalMoveX(Transform& target, float to, float duration,
                                         bool snapping) {
    return Start(target, Axis::X, to, duration, snapping);
}

std::shared_ptr<Tween> Tween::LocalMoveY(Transform& target, float to, float duration,
                                         bool snapping) {
    return Start(target, Axis::Y, to, duration, snapping);
}

bool Tween::Advance(double deltaSeconds) {
    if (!IsActive()) {
        alive_ = false;
        return false;
    }
    elapsed_ += deltaSeconds;
    // A duration of 0 is done on the first call, which also keeps the division below from dividing
    // by zero.
    const bool done = elapsed_ + kTimeTolerance >= duration_;
    float value = to_;
    if (!done) {
        const float progress = Evaluate(ease_, static_cast<float>(elapsed_ / duration_));
        value = from_ + (to_ - from_) * progress;
    }
    if (snapping_) {
        value = std::round(value);
    }
    // The position is read afresh so that the other axis keeps its current value; an x and a y
    // tween can therefore run on one object together.
    Vector3 p = target_->localPosition();
    (axis_ == Axis::X ? p.x : p.y) = value;
    target_->SetLocalPosition(p);
    if (done) {
        // Cleared before the callback, which thus already sees an inactive tween at its end
        // position.
        alive_ = false;
        if (onComplete_) {
            onComplete_();
        }
        return false;
    }
    return true;
}

}  // namespace Engine
