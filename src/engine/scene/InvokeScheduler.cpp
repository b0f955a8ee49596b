/*
 * Keeps a list of timed calls and, in RunDue, runs those whose time has come. Cancelling only
 * flags a call; RunDue erases flagged and ownerless ones at its end. Each call shares its owner's
 * life token, which tells whether the raw owner pointer may still be used.
 */
#include "engine/scene/InvokeScheduler.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/TypeInfo.h"

namespace Engine {

namespace {
// Absorbs rounding in summed times: a call due at 1.0 runs at 0.9999995 instead of a frame later.
constexpr double kTimeTolerance = 1e-6;
}

void InvokeScheduler::Schedule(Component& owner, const OperationInfo& operation, double delay,
                               double rate) {
    auto call = std::make_shared<TimedCall>();
    call->owner = &owner;
    call->token = owner.lifeToken();
    call->operation = &operation;
    call->due = runtime_.time() + std::max(0.0, delay);
    call->rate = rate;
    // RunDue wants a later frame than this, so a call scheduled in frame 10 runs in frame 11 at
    // the earliest, even with delay 0.
    call->sinceFrame = runtime_.frameCount();
    call->order = nextOrder_++;
    calls_.push_back(std::move(call));
}

void InvokeScheduler::Cancel(const Component& owner) {
    for (auto& c : calls_) {
        if (c->owner == &owner) {
            c->canceled = true;
        }
    }
}

void InvokeScheduler::Cancel(const Component& owner, const std::string& operation) {
    for (auto& c : calls_) {
        if (c->owner == &owner && c->operation->name == operation) {
            c->canceled = true;
        }
    }
}

bool InvokeScheduler::IsScheduled(const Component& owner, const std::string& operation) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const auto& c) {
        return !c->canceled && c->owner == &owner && c->operation->name == operation &&
               c->token->alive.load(std::memory_order_acquire);
    });
}

void InvokeScheduler::RunDue() {
    const std::uint64_t frame = runtime_.frameCount();
    const double now = runtime_.time();
    // Holds its own references, since an operation may schedule calls or clear the list while this
    // loop runs.
    std::vector<std::shared_ptr<TimedCall>> due;
    for (const auto& c : calls_) {
        if (!c->canceled && c->sinceFrame < frame && now + kTimeTolerance >= c->due) {
            due.push_back(c);
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a->due != b->due ? a->due < b->due : a->order < b->order;
    });
    for (const auto& c : due) {
        // Checked again because an earlier call in this pass may have cancelled this one or
        // destroyed its owner.
        if (c->canceled || !c->token->alive.load(std::memory_order_acquire)) {
            c->canceled = true;
            continue;
        }
        // Updated before the call, so the operation can cancel its own repetition. With rate 0.1,
        // a call due at 1.0 and run at 1.35 moves to 1.1 and catches up one run per frame.
        if (c->rate > 0.0) {
            c->due += c->rate;
            c->sinceFrame = frame;
        } else {
            c->canceled = true;
        }
        c->owner->CallOperation(c->operation->name);
    }
    std::erase_if(calls_, [](const auto& c) {
        return c->canceled || !c->token->alive.load(std::memory_order_acquire);
    });
}

}  // namespace Engine
