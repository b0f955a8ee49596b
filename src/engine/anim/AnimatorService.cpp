/*
 * Keeps a list of animators and evaluates them from a phase handler that is registered for the
 * service's lifetime.
 */
#include "engine/anim/AnimatorService.h"

#include "engine/anim/Animator.h"
#include "engine/scene/World.h"

namespace Engine {

AnimatorService::AnimatorService(Runtime& runtime) : runtime_(runtime) {
    // The handler captures this, so the destructor has to remove it.
    handlerId_ = runtime_.AddPhaseHandler(FramePhase::Animators, [this] { Run(); });
}

AnimatorService::~AnimatorService() {
    runtime_.RemovePhaseHandler(handlerId_);
}

void AnimatorService::Add(Animator& animator) {
    animators_.emplace_back(&animator);
}

void AnimatorService::Remove(Animator& animator) {
    // Also drops handles whose animator is gone.
    std::erase_if(animators_,
                  [&](const Handle<Animator>& h) { return !h || h.Get() == &animator; });
}

void AnimatorService::Run() {
    const float dt = static_cast<float>(runtime_.deltaTime());
    // Loops over a copy so that animators enabled or disabled during a call cannot upset the
    // iteration.
    const std::vector<Handle<Animator>> snapshot = animators_;
    for (const Handle<Animator>& animator : snapshot) {
        if (animator && animator->isActiveAndEnabled()) {
            World::SafeCall(*animator, "Evaluate", [&] { animator->Evaluate(dt); });
        }
    }
}

}  // namespace Engine
