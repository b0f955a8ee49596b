/*
 * Plays clips as animator states and schedules the matching event by the clip's length. Start
 * plays the in clip; BaseUIForm::Close calls Play for the out clip and uses the returned length to
 * time the form's destruction.
 */
#include "framework/forms/InOutAnimation.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/TypeRegistry.h"

namespace TOOLS {

ENGINE_DEFINE_COMPONENT(InOutAnimation)

void InOutAnimation::Reflect(Engine::TypeBuilder<InOutAnimation>& t) {
    t.Field("inAni", &InOutAnimation::inAni)
        .Field("outAni", &InOutAnimation::outAni)
        .Field("inEvent", &InOutAnimation::inEvent)
        .Field("outEvent", &InOutAnimation::outEvent)
        .Operation("RunInEvent", &InOutAnimation::RunInEvent)
        .Operation("RunOutEvent", &InOutAnimation::RunOutEvent);
}

void InOutAnimation::Awake() {
    animator = GetComponent<Engine::Animator>();
}

void InOutAnimation::Start() {
    Play(false);
}

void InOutAnimation::PlayState(const Engine::AnimationClip& clip) {
    // Only the motion is skipped here: Play still schedules the event and returns the clip's
    // length.
    if (!animator) {
        Engine::Log::Error("InOutAnimation on '" + name() + "' has no Animator to play " +
                           clip.name());
        return;
    }
    animator->Play(clip.name());
}

float InOutAnimation::Play(bool isOutAni) {
    if (isOutAni) {
        if (!outAni) {
            // Without a clip no event is scheduled either.
            return kNoClipTime;
        }
        // Scheduled before Close schedules DestroyForm; for the longest clip both fall due after
        // the same time.
        Invoke("RunOutEvent", outAni->length());
        PlayState(*outAni);
        return outAni->length();
    }
    if (!inAni) {
        return kNoClipTime;
    }
    PlayState(*inAni);
    Invoke("RunInEvent", inAni->length());
    return inAni->length();
}

void InOutAnimation::RunInEvent() {
    inEvent.Invoke();
}

void InOutAnimation::RunOutEvent() {
    outEvent.Invoke();
}

}  // namespace TOOLS
