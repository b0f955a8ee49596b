#pragma once

#include <mutex>
#include <vector>

#include "services/AnalyticsService.h"

namespace Services {

// Analytics kept in memory, for tests: every event sent, in order. Safe from any thread.
class MemoryAnalytics : public AnalyticsService {
public:
    std::vector<AnalyticsEvent> events() const;

protected:
    bool Send(const AnalyticsEvent& event) override;

private:
    mutable std::mutex mutex_;
    std::vector<AnalyticsEvent> events_;
};

}  // namespace Services
