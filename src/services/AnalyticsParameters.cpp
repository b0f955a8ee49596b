/*
 * Holds event parameters in a vector and searches it from the front, so a key keeps its first
 * place: setting a, b, then a again leaves a first with the new value.
 */
#include "services/AnalyticsParameters.h"

#include <algorithm>

namespace Services {

void AnalyticsParameters::Set(const std::string& key, AnalyticsValue value) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.first == key; });
    if (it != entries_.end()) {
        it->second = std::move(value);
    } else {
        entries_.emplace_back(key, std::move(value));
    }
}

// The pointer leads into the vector; a later Set or Clear can invalidate it.
const AnalyticsValue* AnalyticsParameters::Find(const std::string& key) const {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.first == key; });
    return it == entries_.end() ? nullptr : &it->second;
}

nlohmann::ordered_json AnalyticsParameters::ToJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const Entry& entry : entries_) {
        // Visiting keeps the stored type, so a flag is written as true, not 1.
        std::visit([&out, &entry](const auto& v) { out[entry.first] = v; }, entry.second);
    }
    return out;
}

}  // namespace Services
