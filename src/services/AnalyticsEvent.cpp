/*
 * Turns an event into one compact JSON line whose keys keep their insertion order.
 */
#include "services/AnalyticsEvent.h"

namespace Services {

std::string AnalyticsEvent::ToJsonLine() const {
    nlohmann::ordered_json j;
    j["event"] = kind;
    if (kind == "custom") {
        j["name"] = name;
    }
    j["params"] = params.ToJson();
    return j.dump();
}

}  // namespace Services
