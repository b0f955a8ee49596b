#pragma once

#include <memory>

#include "engine/anim/fwd.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/TypeBuilder.h"

namespace TOOLS {

// Plays a form's in-animation when it starts and its out-animation when the form closes, on the
// animator of its object (states named like the clips), and runs the designer's events once
// each clip has had time to finish.
class InOutAnimation : public Engine::Component {
    ENGINE_COMPONENT(InOutAnimation, Engine::Component, "TOOLS.InOutAnimation")

public:
    std::shared_ptr<Engine::AnimationClip> inAni;
    std::shared_ptr<Engine::AnimationClip> outAni;
    Engine::Event<> inEvent;
    Engine::Event<> outEvent;

    // Plays the out (or in) clip and returns its length; 0.02 s when that clip is not set.
    float Play(bool isOutAni = true);
    void RunInEvent();
    void RunOutEvent();

    static void Reflect(Engine::TypeBuilder<InOutAnimation>& t);

protected:
    void Awake() override;
    void Start() override;

private:
    static constexpr float kNoClipTime = 0.02f;
    void PlayState(const Engine::AnimationClip& clip);

    Engine::Handle<Engine::Animator> animator;
};

}  // namespace TOOLS
