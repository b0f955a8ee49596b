#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/fwd.h"
#include "engine/scene/Runtime.h"

namespace Engine {

// Runs the tweens of the run in the tween phase, in the order they were made. A tween made in a
// frame first moves in the next.
class TweenService : public RuntimeService {
public:
    explicit TweenService(Runtime& runtime);
    ~TweenService() override;

    void Add(std::shared_ptr<Tween> tween);
    std::size_t activeCount() const { return tweens_.size(); }

private:
    void Run();

    Runtime& runtime_;
    int handlerId_ = 0;
    struct Running {
        std::shared_ptr<Tween> tween;
        std::uint64_t sinceFrame;
    };
    std::vector<Running> tweens_;
};

}  // namespace Engine
