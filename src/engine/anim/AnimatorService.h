#pragma once

#include <vector>

#include "engine/anim/fwd.h"
#include "engine/core/Handle.h"
#include "engine/scene/Runtime.h"

namespace Engine {

// Runs the enabled animators of the run in the animator phase, in the order they were enabled.
class AnimatorService : public RuntimeService {
public:
    explicit AnimatorService(Runtime& runtime);
    ~AnimatorService() override;

    void Add(Animator& animator);
    void Remove(Animator& animator);

private:
    void Run();

    Runtime& runtime_;
    int handlerId_ = 0;
    std::vector<Handle<Animator>> animators_;
};

}  // namespace Engine
