/*
 * Switches the engine's shared log to capturing for the object's life; the object keeps no entries
 * itself, so its queries read the shared list anew.
 */
#include "support/LogCapture.h"

#include <algorithm>

namespace Testing {

LogCapture::LogCapture() {
    // Drops entries left by earlier code, so a test sees its own.
    Engine::Log::ClearCaptured();
    Engine::Log::SetCaptureEnabled(true);
    Engine::Log::SetStandardErrorEnabled(false);
}

LogCapture::~LogCapture() {
    Engine::Log::SetCaptureEnabled(false);
    Engine::Log::SetStandardErrorEnabled(true);
    Engine::Log::ClearCaptured();
}

std::vector<Engine::LogEntry> LogCapture::entries() const {
    return Engine::Log::Captured();
}

std::vector<std::string> LogCapture::Lines(Engine::LogLevel level) const {
    std::vector<std::string> out;
    for (const Engine::LogEntry& e : Engine::Log::Captured()) {
        if (e.level == level) {
            out.push_back(e.text);
        }
    }
    return out;
}

bool LogCapture::Contains(Engine::LogLevel level, const std::string& text) const {
    const auto lines = Lines(level);
    // The whole text must be equal; a part of it does not match.
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

void LogCapture::Clear() {
    Engine::Log::ClearCaptured();
}

}  // namespace Testing
