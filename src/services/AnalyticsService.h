#pragma once

#include <optional>
#include <string>

#include "services/AnalyticsEvent.h"
#include "services/AnalyticsParameters.h"

namespace Services {

// An analytics service: custom events, and the standard ad-start, ad-complete and level-up
// events with their own fixed parameters first and the given ones after. Every send may come
// from any thread; the result tells whether the event was taken.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    bool CustomEvent(const std::string& name, const AnalyticsParameters& params);
    // "rewarded", then "network" and "placement_id" only when given, then params.
    bool AdStart(bool rewarded, const AnalyticsParameters& params,
                 const std::optional<std::string>& network = std::nullopt,
                 const std::optional<std::string>& placementId = std::nullopt);
    bool AdComplete(bool rewarded, const AnalyticsParameters& params,
                    const std::optional<std::string>& network = std::nullopt,
                    const std::optional<std::string>& placementId = std::nullopt);
    // "new_level_index", then params.
    bool LevelUp(int newLevelIndex, const AnalyticsParameters& params);

protected:
    virtual bool Send(const AnalyticsEvent& event) = 0;
};

}  // namespace Services
