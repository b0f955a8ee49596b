/*
 * Creates tweens, hands them to the current run's TweenService and turns elapsed time into calls
 * of their apply function. Advance adds time, counts rounds and eases the progress until Finish
 * sets the end and calls the completion. Advance and Complete test IsActive first, so apply may
 * rely on the target being there.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/TweenService.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {
// Sums of 1/60 s steps miss round durations by a few ulps.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

Tween::Tween(Transform& target, float duration, Apply apply, Ease ease)
    : target_(&target), duration_(duration), ease_(ease), apply_(std::move(apply)) {}

std::shared_ptr<Tween> Tween::Start(Transform& target, float duration, Apply apply, Ease ease) {
    auto tween = std::shared_ptr<Tween>(new Tween(target, duration, std::move(apply), ease));
    Runtime::Current().Service<TweenService>().Add(tween);
    return tween;
}

std::shared_ptr<Tween> Tween::Move(Transform& target, bool x, float to, float duration,
                                   bool snapping) {
    const float from = x ? target.localPosition().x : target.localPosition().y;
    Handle<Transform> moved(&target);
    return Start(
        target, duration,
        [moved, x, from, to, snapping](float progress) {
            float value = progress >= 1.0f ? to : from + (to - from) * progress;
            if (snapping) {
                value = std::round(value);
            }
            // Reading the position afresh and changing one axis leaves the other free for a second
            // tween.
            Vector3 p = moved->localPosition();
            (x ? p.x : p.y) = value;
            moved->SetLocalPosition(p);
        },
        Ease::OutQuad);
}

std::shared_ptr<Tween> Tween::LocalMoveX(Transform& target, float to, float duration,
                                         bool snapping) {
    return Move(target, true, to, duration, snapping);
}

std::shared_ptr<Tween> Tween::LocalMoveY(Transform& target, float to, float duration,
                                         bool snapping) {
    return Move(target, false, to, duration, snapping);
}

std::shared_ptr<Tween> Tween::Progress(Transform& target, float duration, Apply apply) {
    return Start(target, duration, std::move(apply), Ease::Linear);
}

void Tween::Finish() {
    // Cleared first, so a Complete() called from apply or from the completion cannot run Finish
    // again.
    alive_ = false;
    apply_(1.0f);
    if (onComplete_) {
        onComplete_();
    }
}

void Tween::Complete() {
    if (IsActive()) {
        Finish();
    }
}

bool Tween::Advance(double deltaSeconds) {
    if (!IsActive()) {
        alive_ = false;
        return false;
    }
    elapsed_ += deltaSeconds;
    // Must come before the loop: with no duration to subtract, an endless tween would never leave
    // it.
    if (duration_ <= kTimeTolerance) {
        Finish();
        return false;
    }
    // A long step can span rounds: 1.2 s on an endless 0.5 s tween leaves 0.2 s, so progress 0.4
    // is eased.
    while (elapsed_ + kTimeTolerance >= duration_) {
        if (loops_ != kLoopForever && round_ + 1 >= loops_) {
            Finish();
            return false;
        }
        ++round_;
        // The tolerance can end a round slightly early, which would otherwise leave a negative
        // time.
        elapsed_ = std::max(0.0, elapsed_ - duration_);
    }
    apply_(Evaluate(ease_, static_cast<float>(elapsed_ / duration_)));
    return true;
}

}  // namespace Engine
