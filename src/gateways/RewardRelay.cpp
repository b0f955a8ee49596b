/*
 * Passes work to an updater under one lock, so a post is either queued before the close or refused
 * after it, never caught halfway between.
 */
#include "gateways/RewardRelay.h"

#include "framework/messaging/CallbackUpdater.h"

namespace Game {

RewardRelay::RewardRelay(Engine::Handle<TOOLS::CallbackUpdater> target)
    : target_(std::move(target)) {}

bool RewardRelay::Post(std::function<void()> work) {
    std::lock_guard guard(lock_);
    if (!open_ || !target_) {
        return false;
    }
    target_->AddCallback(std::move(work));
    return true;
}

void RewardRelay::Close() {
    std::lock_guard guard(lock_);
    open_ = false;
    target_ = nullptr;
}

}  // namespace Game
