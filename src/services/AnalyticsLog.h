#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Services {

// Reads the analytics log back (FileAnalytics writes it): one event per line, each a JSON object
// with an "event" text. A line that is no such event (cut by a crash, torn by a full disk,
// edited) is skipped and counted; the others are read as they stand. The file, its lines and
// their nesting are bounded, so a damaged or hostile log costs no more than its bounds.
class AnalyticsLog {
public:
    static constexpr std::size_t kMaxBytes = 16 * 1024 * 1024;
    static constexpr std::size_t kMaxLineBytes = 16 * 1024;

    struct Contents {
        std::vector<nlohmann::json> events;
        std::size_t skipped = 0;  // lines that were no event
        std::string problem;      // why nothing was read, when the file itself cannot be
    };

    static Contents Parse(const std::string& text);
    // A missing file holds no events.
    static Contents Read(const std::string& path);
};

}  // namespace Services
