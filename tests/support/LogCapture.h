#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace Testing {

// Captures the log for the life of a test and keeps it off standard error.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    std::vector<Engine::LogEntry> entries() const;
    std::vector<std::string> Lines(Engine::LogLevel level) const;
    std::vector<std::string> errors() const { return Lines(Engine::LogLevel::Error); }
    bool Contains(Engine::LogLevel level, const std::string& text) const;
    void Clear();
};

}  // namespace Testing
