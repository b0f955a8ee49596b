#pragma once

#include <vector>

#include "platform/Handle.h"
#include "platform/Runtime.h"

namespace Engine {

class Animator;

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
