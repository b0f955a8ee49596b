#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/AnalyticsValue.h"

namespace Services {

// The parameters of an analytics event: values by text key, kept in the order the keys were
// first set (the order they are sent and written in).
class AnalyticsParameters {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    // Replaces the value of a key in its place, or adds the key at the end.
    void Set(const std::string& key, AnalyticsValue value);
    // The value of a key, or null.
    const AnalyticsValue* Find(const std::string& key) const;
    bool Contains(const std::string& key) const { return Find(key) != nullptr; }
    void Clear() { entries_.clear(); }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

    // One JSON object, keys in order.
    nlohmann::ordered_json ToJson() const;

    bool operator==(const AnalyticsParameters&) const = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace Services
