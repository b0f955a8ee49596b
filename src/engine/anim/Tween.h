#pragma once

#include <functional>
#include <memory>

#include "engine/anim/Ease.h"
#include "engine/core/Handle.h"
#include "engine/scene/fwd.h"

namespace Engine {

// A timed change on game time, tied to an object's transform: a move of one axis of its local
// position, or whatever a caller's function sets from the tween's progress (a shake, a glide, a
// pulse). It first changes in the next frame's tween phase; in the frame where its time is up it
// holds exactly its end (progress 1). It dies unfinished when its object is destroyed or when it
// is killed; only a finished tween calls its completion. A looping tween starts over each time
// its time is up and finishes after its last round.
class Tween {
public:
    // Sets what the tween changes from the eased progress, 0 at the start and 1 at the end.
    using Apply = std::function<void(float progress)>;

    static constexpr int kLoopForever = -1;

    // Moves the local x (or y) to target over duration seconds; with snapping the value is
    // rounded to whole units on the way. Ease-out by default.
    static std::shared_ptr<Tween> LocalMoveX(Transform& target, float to, float duration,
                                             bool snapping = false);
    static std::shared_ptr<Tween> LocalMoveY(Transform& target, float to, float duration,
                                             bool snapping = false);
    // Calls apply with the progress every frame for duration seconds while target lives.
    // Linear unless eased otherwise.
    static std::shared_ptr<Tween> Progress(Transform& target, float duration, Apply apply);

    Tween& SetEase(Ease ease) {
        ease_ = ease;
        return *this;
    }
    // Rounds to run (kLoopForever: until killed); 1 by default.
    Tween& SetLoops(int loops) {
        loops_ = loops;
        return *this;
    }
    Tween& OnComplete(std::function<void()> callback) {
        onComplete_ = std::move(callback);
        return *this;
    }
    void Kill() { alive_ = false; }
    // Ends a running tween at once, as if its last round's time were up: its end is set and its
    // completion called.
    void Complete();
    // Running: neither finished, killed nor left without its object.
    bool IsActive() const { return alive_ && target_; }

    // Advances by deltaSeconds; false once the tween is over. The tween phase calls it.
    bool Advance(double deltaSeconds);

private:
    Tween(Transform& target, float duration, Apply apply, Ease ease);
    static std::shared_ptr<Tween> Start(Transform& target, float duration, Apply apply, Ease ease);
    static std::shared_ptr<Tween> Move(Transform& target, bool x, float to, float duration,
                                       bool snapping);
    void Finish();

    Handle<Transform> target_;
    double duration_;
    double elapsed_ = 0.0;
    int loops_ = 1;
    int round_ = 0;
    bool alive_ = true;
    Ease ease_;
    Apply apply_;
    std::function<void()> onComplete_;
};

}  // namespace Engine
