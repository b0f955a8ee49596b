/*
 * Keeps the list of running tweens and advances them once per frame from a handler in the
 * runtime's tween phase. Add stamps a tween with the current frame number, and Run skips it until
 * that number has passed.
 */
#include "engine/anim/TweenService.h"

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"

namespace Engine {

TweenService::TweenService(Runtime& runtime) : runtime_(runtime) {
    handlerId_ = runtime_.AddPhaseHandler(FramePhase::Tweens, [this] { Run(); });
}

TweenService::~TweenService() {
    runtime_.RemovePhaseHandler(handlerId_);
}

void TweenService::Add(std::shared_ptr<Tween> tween) {
    tweens_.push_back({std::move(tween), runtime_.frameCount()});
}

void TweenService::Run() {
    const double dt = runtime_.deltaTime();
    const std::uint64_t frame = runtime_.frameCount();
    // Completions may start new tweens; those wait for the next frame.
    std::vector<Running> running;
    // Emptying tweens_ first lets a completion call Add without disturbing the list being walked.
    running.swap(tweens_);
    std::vector<Running> kept;
    for (const Running& r : running) {
        bool more = true;
        if (r.sinceFrame < frame) {
            try {
                more = r.tween->Advance(dt);
            } catch (const std::exception& e) {
                // A tween that throws is dropped alone; the rest still advance in this frame.
                Log::Error(std::string("A tween failed: ") + e.what());
                more = false;
            }
        }
        if (more) {
            kept.push_back(r);
        }
    }
    // New tweens go behind the kept ones, which preserves creation order.
    kept.insert(kept.end(), tweens_.begin(), tweens_.end());
    tweens_ = std::move(kept);
}

}  // namespace Engine
