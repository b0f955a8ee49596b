#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
};

// The engine's log: free text lines at three levels, written to standard error, to an optional
// file and, while a capture is on, to memory for tests. Safe to call from any thread.
class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // "[info] text", "[warning] text" or "[error] text": the line as the sinks write it.
    static std::string Format(LogLevel level, std::string_view text);

    static void SetStandardErrorEnabled(bool enabled);
    // Appends to FILE; false (and an error line with the system's reason) when it cannot be
    // opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();

    static void SetCaptureEnabled(bool enabled);
    static std::vector<LogEntry> Captured();
    static void ClearCaptured();

    // Error lines written since the start of the process (or the last reset).
    static std::size_t ErrorCount();
    static void ResetErrorCount();
};

}  // namespace Engine
