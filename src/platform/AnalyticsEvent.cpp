/*
 * Writes an event as one line of JSON, keys in insertion order, with the name present only for the
 * kind "custom".
 */
#include "platform/AnalyticsEvent.h"

namespace Engine {

std::string AnalyticsEvent::ToJsonLine() const {
    nlohmann::ordered_json j;
    j["event"] = kind;
    if (kind == "custom") {
        j["name"] = name;
    }
    j["params"] = params.ToJson();
    return j.dump();
}

}  // namespace Engine
