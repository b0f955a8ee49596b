#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/scene/Runtime.h"
#include "services/AnalyticsParameters.h"

namespace Services {

class AnalyticsService;

// The analytics service of a run and the calls the game sends its events with. The executable
// installs the JSON-lines file, a test the in-memory service. The slot belongs to the run (a
// runtime service): made by the first install, let go with the run. The calls are safe from any
// thread; outside a run or with no service installed an event goes nowhere and the call answers
// false.
class Analytics : public Engine::RuntimeService {
public:
    explicit Analytics(Engine::Runtime&) {}

    // Installs into the slot of the run that is running (main thread). Installing with no run
    // running is a fault of the caller: std::logic_error.
    static void Install(std::shared_ptr<AnalyticsService> service);
    static std::shared_ptr<AnalyticsService> Service();

    static bool CustomEvent(const std::string& name, const AnalyticsParameters& params);
    static bool AdStart(bool rewarded, const AnalyticsParameters& params,
                        const std::optional<std::string>& network = std::nullopt,
                        const std::optional<std::string>& placementId = std::nullopt);
    static bool AdComplete(bool rewarded, const AnalyticsParameters& params,
                           const std::optional<std::string>& network = std::nullopt,
                           const std::optional<std::string>& placementId = std::nullopt);
    static bool LevelUp(int newLevelIndex, const AnalyticsParameters& params);

private:
    std::mutex mutex_;
    std::shared_ptr<AnalyticsService> service_;
};

}  // namespace Services
