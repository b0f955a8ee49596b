/*
 * Turns the text of an event log back into JSON objects, one line at a time, so that a damaged
 * line costs only itself. Read fetches the file within its size bound and hands the text to Parse.
 */
#include "services/AnalyticsLog.h"

#include <string_view>

#include "engine/core/BoundedJson.h"
#include "engine/core/SafeFile.h"

namespace Services {
namespace {

// An event is an object of parameters, which hold plain values.
constexpr int kMaxDepth = 4;

}  // namespace

AnalyticsLog::Contents AnalyticsLog::Parse(const std::string& text) {
    Contents contents;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string_view line(text.data() + start, end - start);
        // Moved on before the checks, so each continue below still advances to the next line.
        start = end + 1;
        // Blank lines are passed over without counting as skipped.
        if (line.empty()) {
            continue;
        }
        std::string error;
        std::optional<nlohmann::json> event = Engine::BoundedJson::Parse(
            line, {kMaxLineBytes, kMaxDepth, kMaxLineBytes / 2 + 1}, error);
        // The object test has to precede the key lookups, since a line may be valid JSON yet hold
        // a bare number or an array.
        if (!event || !event->is_object() || !event->contains("event") ||
            !(*event)["event"].is_string()) {
            ++contents.skipped;
            continue;
        }
        contents.events.push_back(std::move(*event));
    }
    return contents;
}

AnalyticsLog::Contents AnalyticsLog::Read(const std::string& path) {
    const Engine::SafeFile::ReadResult read = Engine::SafeFile(path, kMaxBytes).Read();
    if (read.status == Engine::SafeFile::ReadResult::Status::Text) {
        return Parse(read.text);
    }
    Contents contents;
    contents.problem = read.problem;
    return contents;
}

}  // namespace Services
