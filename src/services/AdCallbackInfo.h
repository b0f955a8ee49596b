#pragma once

#include <string>

namespace Services {

// What the advertising SDK tells its listeners about one advert: which placement and network
// filled it, the scenario it was shown for, the impression, and for rewarded videos the reward.
struct AdCallbackInfo {
    std::string placementId;
    std::string adFormat;  // "banner", "interstitial" or "rewarded_video"
    std::string networkName;
    std::string adSourceId;
    std::string scenarioId;  // the "Scenario" extra of the show call
    std::string showId;      // one id per impression
    std::string rewardName;
    int rewardNumber = 0;

    // The whole record as one compact JSON object, for log lines.
    std::string ToJson() const;

    bool operator==(const AdCallbackInfo&) const = default;
};

}  // namespace Services
