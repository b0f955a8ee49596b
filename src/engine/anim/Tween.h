#pragma once

#include <functional>
#include <memory>

#include "engine/anim/Ease.h"
#include "engine/core/Handle.h"
#include "engine/scene/fwd.h"

namespace Engine {

// A timed move of one axis of an object's local position. It starts where the object is when
// made and first moves in the next frame's tween phase; in the frame where its time is up the
// axis holds exactly the target. It dies unfinished when its object is destroyed or when it is
// killed; only a finished tween calls its completion.
class Tween {
public:
    enum class Axis { X, Y };

    // Moves the local x (or y) to target over duration seconds; with snapping the value is
    // rounded to whole units on the way. Ease-out by default.
    static std::shared_ptr<Tween> LocalMoveX(Transform& target, float to, float duration,
                                             bool snapping = false);
    static std::shared_ptr<Tween> LocalMoveY(Transform& target, float to, float duration,
                                             bool snapping = false);

    Tween& SetEase(Ease ease) {
        ease_ = ease;
        return *this;
    }
    Tween& OnComplete(std::function<void()> callback) {
        onComplete_ = std::move(callback);
        return *this;
    }
    void Kill() { alive_ = false; }
    // Running: neither finished, killed nor left without its object.
    bool IsActive() const { return alive_ && target_; }

    // Advances by deltaSeconds; false once the tween is over. The tween phase calls it.
    bool Advance(double deltaSeconds);

private:
    Tween(Transform& target, Axis axis, float to, float duration, bool snapping);
    static std::shared_ptr<Tween> Start(Transform& target, Axis axis, float to, float duration,
                                        bool snapping);

    Handle<Transform> target_;
    Axis axis_;
    float from_;
    float to_;
    double duration_;
    double elapsed_ = 0.0;
    bool snapping_;
    bool alive_ = true;
    Ease ease_ = Ease::OutQuad;
    std::function<void()> onComplete_;
};

}  // namespace Engine
