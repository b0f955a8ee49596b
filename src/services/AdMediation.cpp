#include "services/AdMediation.h"

#include <mutex>

#include "services/AdSdk.h"

namespace Services {
namespace {

struct Slot {
    std::mutex mutex;
    std::shared_ptr<AdSdk> sdk;
};

Slot& TheSlot() {
    static Slot slot;
    return slot;
}

}  // namespace

void AdMediation::Install(std::shared_ptr<AdSdk> sdk) {
    std::shared_ptr<AdSdk> previous;
    {
        Slot& slot = TheSlot();
        std::lock_guard lock(slot.mutex);
        previous = std::move(slot.sdk);
        slot.sdk = std::move(sdk);
    }
    // The previous SDK may stop its thread as it goes; that happens outside the lock, so its
    // last listener events can still read the slot.
    previous.reset();
}

std::shared_ptr<AdSdk> AdMediation::Sdk() {
    Slot& slot = TheSlot();
    std::lock_guard lock(slot.mutex);
    return slot.sdk;
}

}  // namespace Services
