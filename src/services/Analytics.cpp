#include "services/Analytics.h"

#include <mutex>

#include "services/AnalyticsService.h"

namespace Services {
namespace {

struct Slot {
    std::mutex mutex;
    std::shared_ptr<AnalyticsService> service;
};

Slot& TheSlot() {
    static Slot slot;
    return slot;
}

}  // namespace

void Analytics::Install(std::shared_ptr<AnalyticsService> service) {
    Slot& slot = TheSlot();
    std::lock_guard lock(slot.mutex);
    slot.service = std::move(service);
}

std::shared_ptr<AnalyticsService> Analytics::Service() {
    Slot& slot = TheSlot();
    std::lock_guard lock(slot.mutex);
    return slot.service;
}

bool Analytics::CustomEvent(const std::string& name, const AnalyticsParameters& params) {
    const auto service = Service();
    return service && service->CustomEvent(name, params);
}

bool Analytics::AdStart(bool rewarded, const AnalyticsParameters& params,
                        const std::optional<std::string>& network,
                        const std::optional<std::string>& placementId) {
    const auto service = Service();
    return service && service->AdStart(rewarded, params, network, placementId);
}

bool Analytics::AdComplete(bool rewarded, const AnalyticsParameters& params,
                           const std::optional<std::string>& network,
                           const std::optional<std::string>& placementId) {
    const auto service = Service();
    return service && service->AdComplete(rewarded, params, network, placementId);
}

bool Analytics::LevelUp(int newLevelIndex, const AnalyticsParameters& params) {
    const auto service = Service();
    return service && service->LevelUp(newLevelIndex, params);
}

}  // namespace Services
