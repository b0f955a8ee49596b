/*
 * Appends each event as one line to a file that is opened by the first send and then kept open.
 * Sends take turns under one mutex. A failure closes the stream so that the next send opens it
 * afresh, and failing_ lets only the first failure of a streak reach the log.
 */
#include "services/FileAnalytics.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Services {

FileAnalytics::FileAnalytics(std::string path) : path_(std::move(path)) {}

std::string FileAnalytics::DefaultPath() {
    return Engine::Application::persistentDataPath() + "/analytics.jsonl";
}

bool FileAnalytics::Send(const AnalyticsEvent& event) {
    const std::string line = event.ToJsonLine() + "\n";
    std::lock_guard lock(mutex_);
    // Cleared so that an older error is not reported as this failure's reason.
    errno = 0;
    if (!out_.is_open()) {
        std::error_code ec;
        const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
        // A bare file name has no folder to make; a folder that cannot be made shows as a failed
        // open below.
        if (!folder.empty()) {
            std::filesystem::create_directories(folder, ec);
        }
        out_.open(path_, std::ios::binary | std::ios::app);
    }
    if (out_.is_open()) {
        out_.write(line.data(), static_cast<std::streamsize>(line.size()));
        out_.flush();
    }
    if (!out_.is_open() || !out_) {
        if (!failing_) {
            // The system's reason, once: the log is tried again with every event.
            const int error = errno;
            Engine::Log::Error("The analytics log " + path_ + " cannot be written (" +
                               (error != 0 ? std::strerror(error) : "unknown reason") +
                               "); events are dropped until it can be");
        }
        failing_ = true;
        out_.close();
        // Drops the error flags so the next attempt starts fresh.
        out_.clear();
        return false;
    }
    failing_ = false;
    return true;
}

}  // namespace Services
