#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/LifeToken.h"
#include "engine/scene/fwd.h"

namespace Engine {

// Timed calls of components' operations by name: once after a delay or repeatedly, in game
// time. A call never runs in the frame that scheduled it, nor once its component is gone.
class InvokeScheduler {
public:
    explicit InvokeScheduler(Runtime& runtime) : runtime_(runtime) {}

    void Schedule(Component& owner, const OperationInfo& operation, double delay, double rate);
    void Cancel(const Component& owner);
    void Cancel(const Component& owner, const std::string& operation);
    bool IsScheduled(const Component& owner, const std::string& operation) const;
    void Clear() { calls_.clear(); }

    // Runs every call that is due in this frame, earliest first.
    void RunDue();

private:
    struct TimedCall {
        Component* owner = nullptr;
        std::shared_ptr<LifeToken> token;
        const OperationInfo* operation = nullptr;
        double due = 0.0;
        double rate = 0.0;
        std::uint64_t sinceFrame = 0;
        std::uint64_t order = 0;
        bool canceled = false;
    };

    Runtime& runtime_;
    std::vector<std::shared_ptr<TimedCall>> calls_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace Engine
