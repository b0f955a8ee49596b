/*
 * Each line passes through Write, which formats it and then, under one mutex, counts it if it is
 * an error and hands it to whichever sinks are on. The sinks, the capture list and the error count
 * live in one state object, created on first use. The mutex is not recursive, so code that holds
 * it must not log.
 */
#include "engine/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;
    bool toStandardError = true;
    std::ofstream file;
    bool capture = false;
    std::vector<LogEntry> captured;
    std::size_t errors = 0;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

}  // namespace

std::string Log::Format(LogLevel level, std::string_view text) {
    std::string line = "[";
    line += LevelName(level);
    line += "] ";
    line += text;
    return line;
}

void Log::Write(LogLevel level, std::string_view text) {
    const std::string line = Format(level, text);
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Counted before the sinks are looked at, so errors add up even with all output off.
    if (level == LogLevel::Error) {
        ++s.errors;
    }
    if (s.toStandardError) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    if (s.file.is_open()) {
        s.file << line << '\n';
        // Flushed after each line so that the line does not wait in the stream's buffer if the
        // process dies.
        s.file.flush();
    }
    if (s.capture) {
        s.captured.push_back({level, std::string(text)});
    }
}

void Log::SetStandardErrorEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().toStandardError = enabled;
}

bool Log::OpenFile(const std::string& path) {
    int error = 0;
    {
        std::lock_guard lock(State().mutex);
        State().file.close();
        State().file.clear();
        // Opening a stream need not set errno, so a stale value is cleared first; if it is still 0
        // after a failure, the reason is given as unknown.
        errno = 0;
        State().file.open(path, std::ios::app);
        if (State().file.is_open()) {
            return true;
        }
        error = errno;
    }
    // Logged after the lock's scope has ended, because Error takes the same mutex and would
    // deadlock inside it. The previous file is closed by now, so this line cannot reach it.
    Error("Cannot open the log file " + path + " (" +
          (error != 0 ? std::strerror(error) : "unknown reason") + ")");
    return false;
}

void Log::CloseFile() {
    std::lock_guard lock(State().mutex);
    State().file.close();
}

void Log::SetCaptureEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().capture = enabled;
}

std::vector<LogEntry> Log::Captured() {
    std::lock_guard lock(State().mutex);
    return State().captured;
}

void Log::ClearCaptured() {
    std::lock_guard lock(State().mutex);
    State().captured.clear();
}

std::size_t Log::ErrorCount() {
    std::lock_guard lock(State().mutex);
    return State().errors;
}

void Log::ResetErrorCount() {
    std::lock_guard lock(State().mutex);
    State().errors = 0;
}

}  // namespace Engine
