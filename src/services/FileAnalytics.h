#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "engine/core/AppendFile.h"
#include "engine/core/FileSystem.h"
#include "services/AnalyticsService.h"

namespace Services {

// Analytics written to a JSON-lines file ("analytics.jsonl" in the data folder): one event per
// line, appended whole (or not at all) before the send returns, so a crash loses no event and
// two threads never mix their lines (Engine::AppendFile: no link is followed, a line cut by a
// crash is left alone on its own line). A file that cannot be written is reported once in the
// log; the next event tries again.
class FileAnalytics : public AnalyticsService {
public:
    explicit FileAnalytics(std::string path,
                           std::shared_ptr<Engine::FileSystem> fileSystem = nullptr);

    // The data folder's analytics file.
    static std::string DefaultPath();

protected:
    bool Send(const AnalyticsEvent& event) override;

private:
    std::mutex mutex_;
    Engine::AppendFile file_;
    bool failing_ = false;
};

}  // namespace Services
