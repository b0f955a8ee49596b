/*
 * Builds the standard events and hands each one to the virtual Send, whose answer goes back to the
 * caller unchanged. The fixed parameters are set before the caller's, which puts them first in the
 * written event.
 */
#include "services/AnalyticsService.h"

namespace Services {
namespace {

AnalyticsEvent AdEvent(const char* kind, bool rewarded, const AnalyticsParameters& params,
                       const std::optional<std::string>& network,
                       const std::optional<std::string>& placementId) {
    // Only the kind is given; the name stays empty, as it is written for custom events alone.
    AnalyticsEvent event{kind};
    event.params.Set("rewarded", rewarded);
    if (network) {
        event.params.Set("network", *network);
    }
    if (placementId) {
        event.params.Set("placement_id", *placementId);
    }
    // A caller's key that equals a fixed one replaces its value but not its place: rewarded true
    // with params rewarded=false is sent as false, still first.
    for (const auto& [key, value] : params) {
        event.params.Set(key, value);
    }
    return event;
}

}  // namespace

bool AnalyticsService::CustomEvent(const std::string& name, const AnalyticsParameters& params) {
    return Send(AnalyticsEvent{"custom", name, params});
}

bool AnalyticsService::AdStart(bool rewarded, const AnalyticsParameters& params,
                               const std::optional<std::string>& network,
                               const std::optional<std::string>& placementId) {
    return Send(AdEvent("ad_start", rewarded, params, network, placementId));
}

bool AnalyticsService::AdComplete(bool rewarded, const AnalyticsParameters& params,
                                  const std::optional<std::string>& network,
                                  const std::optional<std::string>& placementId) {
    return Send(AdEvent("ad_complete", rewarded, params, network, placementId));
}

bool AnalyticsService::LevelUp(int newLevelIndex, const AnalyticsParameters& params) {
    AnalyticsEvent event{"level_up"};
    event.params.Set("new_level_index", newLevelIndex);
    // As in AdEvent, the caller's new_level_index would win over the argument.
    for (const auto& [key, value] : params) {
        event.params.Set(key, value);
    }
    return Send(event);
}

}  // namespace Services
