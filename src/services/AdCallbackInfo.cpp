/*
 * Writes an advert's callback record as JSON text.
 */
#include "services/AdCallbackInfo.h"

#include <nlohmann/json.hpp>

namespace Services {

std::string AdCallbackInfo::ToJson() const {
    // The ordered variant keeps keys as inserted; the default json type would sort them by name.
    nlohmann::ordered_json j;
    j["placement_id"] = placementId;
    j["ad_format"] = adFormat;
    j["network_name"] = networkName;
    j["adsource_id"] = adSourceId;
    j["scenario_id"] = scenarioId;
    j["show_id"] = showId;
    j["reward_name"] = rewardName;
    j["reward_number"] = rewardNumber;
    return j.dump();
}

}  // namespace Services
