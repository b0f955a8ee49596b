#pragma once

#include <string>

#include "services/AnalyticsParameters.h"

namespace Services {

// One event as the analytics service takes it: its kind ("custom", "ad_start", "ad_complete",
// "level_up"), the name of a custom event, and every parameter it carries.
struct AnalyticsEvent {
    std::string kind;
    std::string name;  // custom events only
    AnalyticsParameters params;

    // {"event":kind,"name":name,"params":{…}}, without "name" for the standard events; compact,
    // one line.
    std::string ToJsonLine() const;

    bool operator==(const AnalyticsEvent&) const = default;
};

}  // namespace Services
