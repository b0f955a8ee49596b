/*
 * Advances the running tweens once a frame in the tween phase and drops those that have finished;
 * new ones wait in added_ until the end of the pass.
 */
#include "platform/TweenService.h"

#include "platform/Log.h"
#include "platform/Tween.h"

namespace Engine {

TweenService::TweenService(Runtime& runtime) : runtime_(runtime) {
    handlerId_ = runtime_.AddPhaseHandler(FramePhase::Tweens, [this] { Run(); });
}

TweenService::~TweenService() {
    runtime_.RemovePhaseHandler(handlerId_);
}

void TweenService::Add(std::shared_ptr<Tween> tween) {
    added_.push_back(std::move(tween));
}

void TweenService::Run() {
    const double dt = runtime_.deltaTime();
    std::vector<std::shared_ptr<Tween>> running;
    // Swapped out so that tweens_ can be rebuilt, in order, from the survivors.
    running.swap(tweens_);
    for (const std::shared_ptr<Tween>& tween : running) {
        // Stays false when Advance throws, so a failing tween is logged once and dropped while the
        // others go on.
        bool more = false;
        try {
            more = tween->Advance(dt);
        } catch (const std::exception& e) {
            Log::Error(std::string("A tween failed: ") + e.what());
        }
        if (more) {
            tweens_.push_back(tween);
        }
    }
    // Tweens made during this frame (also by completions just now) start moving next frame.
    tweens_.insert(tweens_.end(), added_.begin(), added_.end());
    added_.clear();
}

}  // namespace Engine
