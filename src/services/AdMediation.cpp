#include "services/AdMediation.h"

#include "services/AdSdk.h"

namespace Services {

AdMediation::~AdMediation() {
    // The SDK may stop its thread as it goes; its last listener events find the slot empty.
    Swap(nullptr).reset();
}

std::shared_ptr<AdSdk> AdMediation::Swap(std::shared_ptr<AdSdk> sdk) {
    std::lock_guard lock(mutex_);
    std::swap(sdk_, sdk);
    return sdk;
}

void AdMediation::Install(std::shared_ptr<AdSdk> sdk) {
    // The previous SDK is let go outside the lock, so its last listener events can still read
    // the slot.
    Engine::Runtime::Current().Service<AdMediation>().Swap(std::move(sdk)).reset();
}

std::shared_ptr<AdSdk> AdMediation::Sdk() {
    Engine::Runtime* runtime = Engine::Runtime::TryCurrent();
    AdMediation* slot = runtime ? runtime->FindService<AdMediation>() : nullptr;
    if (!slot) {
        return nullptr;
    }
    std::lock_guard lock(slot->mutex_);
    return slot->sdk_;
}

}  // namespace Services
