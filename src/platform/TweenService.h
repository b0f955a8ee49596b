#pragma once

#include <memory>
#include <vector>

#include "platform/Runtime.h"

namespace Engine {

class Tween;

// Runs the tweens of the run in the tween phase, in the order they were made. A tween made in a
// frame first moves in the next.
class TweenService : public RuntimeService {
public:
    explicit TweenService(Runtime& runtime);
    ~TweenService() override;

    void Add(std::shared_ptr<Tween> tween);
    std::size_t activeCount() const { return tweens_.size() + added_.size(); }

private:
    void Run();

    Runtime& runtime_;
    int handlerId_ = 0;
    std::vector<std::shared_ptr<Tween>> tweens_;
    std::vector<std::shared_ptr<Tween>> added_;
};

}  // namespace Engine
