/*
 * Start subscribes to the figure's Complete event, and a completion that arrives while
 * startingLoop is false puts loopAnimation on track 0. OnDestroy takes the subscription off again.
 */
#include "framework/adaptation/SkeletonStateToLoop.h"

#include "engine/anim/Figure.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/TypeRegistry.h"

namespace TOOLS {

ENGINE_DEFINE_COMPONENT(SkeletonStateToLoop)

void SkeletonStateToLoop::Reflect(Engine::TypeBuilder<SkeletonStateToLoop>& t) {
    t.Field("loopAnimation", &SkeletonStateToLoop::loopAnimation);
}

void SkeletonStateToLoop::Start() {
    skeleton = GetComponent<Engine::Figure>();
    if (!skeleton) {
        Engine::Log::Error("SkeletonStateToLoop on '" + name() + "' has no Figure");
        return;
    }
    // The event belongs to the figure, not to this component, so the listener holds a handle it
    // can test instead of a bare this.
    const Engine::Handle<SkeletonStateToLoop> self(this);
    listener_ = skeleton->state().Complete.AddListener([self](int, std::string) {
        if (self && self->skeleton && !self->skeleton->startingLoop) {
            self->skeleton->state().SetAnimation(0, self->loopAnimation, true);
        }
    });
}

void SkeletonStateToLoop::OnDestroy() {
    if (skeleton) {
        skeleton->state().Complete.RemoveListener(listener_);
    }
}

}  // namespace TOOLS
