/*
 * Keeps the run's analytics service in a runtime slot and forwards the game's events to it. An
 * event call takes its own shared pointer under the slot's lock and sends after releasing it, so a
 * slow send does not block Install, and a service replaced meanwhile lives until the call is over.
 */
#include "services/Analytics.h"

#include <mutex>

#include "services/AnalyticsService.h"

namespace Services {

void Analytics::Install(std::shared_ptr<AnalyticsService> service) {
    Analytics& slot = Engine::Runtime::Current().Service<Analytics>();
    std::lock_guard lock(slot.mutex_);
    slot.service_ = std::move(service);
}

std::shared_ptr<AnalyticsService> Analytics::Service() {
    Engine::Runtime* runtime = Engine::Runtime::TryCurrent();
    // No run and no slot are ordinary cases here and give null, where Install treats a missing run
    // as an error.
    Analytics* slot = runtime ? runtime->FindService<Analytics>() : nullptr;
    if (!slot) {
        return nullptr;
    }
    std::lock_guard lock(slot->mutex_);
    return slot->service_;
}

bool Analytics::CustomEvent(const std::string& name, const AnalyticsParameters& params) {
    const auto service = Service();
    // Without a service the && stops before the call and gives false.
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
