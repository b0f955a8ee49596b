#pragma once

#include <fstream>
#include <mutex>
#include <string>

#include "services/AnalyticsService.h"

namespace Services {

// Analytics written to a JSON-lines file ("analytics.jsonl" in the data folder): one event per
// line, appended whole and flushed before the send returns, so a crash loses no event and two
// threads never mix their lines. A file that cannot be opened or written is reported once in
// the log; the next event tries again.
class FileAnalytics : public AnalyticsService {
public:
    explicit FileAnalytics(std::string path);

    // The data folder's analytics file.
    static std::string DefaultPath();

protected:
    bool Send(const AnalyticsEvent& event) override;

private:
    const std::string path_;
    std::mutex mutex_;
    std::ofstream out_;
    bool failing_ = false;
};

}  // namespace Services
