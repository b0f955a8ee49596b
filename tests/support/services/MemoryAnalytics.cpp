/*
 * Appends each sent event to a list under a mutex; readers get a copy, unaffected by later sends.
 */
#include "support/services/MemoryAnalytics.h"

namespace Services {

std::vector<AnalyticsEvent> MemoryAnalytics::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

bool MemoryAnalytics::Send(const AnalyticsEvent& event) {
    std::lock_guard lock(mutex_);
    events_.push_back(event);
    return true;
}

}  // namespace Services
