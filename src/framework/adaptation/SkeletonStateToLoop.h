#pragma once

#include <string>

#include "engine/anim/fwd.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"

namespace TOOLS {

// Makes the animated figure on its object fall back to a looping animation on track 0 after
// any animation completes, unless the figure itself starts looping.
class SkeletonStateToLoop : public Engine::Component {
    ENGINE_COMPONENT(SkeletonStateToLoop, Engine::Component, "TOOLS.SkeletonStateToLoop")

public:
    std::string loopAnimation;

    static void Reflect(Engine::TypeBuilder<SkeletonStateToLoop>& t);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Handle<Engine::Figure> skeleton;
    int listener_ = 0;
};

}  // namespace TOOLS
