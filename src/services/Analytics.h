#pragma once

#include <memory>
#include <optional>
#include <string>

#include "services/AnalyticsParameters.h"

namespace Services {

class AnalyticsService;

// The analytics service of this run and the calls the game sends its events with. The
// executable installs the JSON-lines file, a test the in-memory service. Safe from any thread;
// with no service installed an event goes nowhere and the call answers false.
class Analytics {
public:
    Analytics() = delete;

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
};

}  // namespace Services
