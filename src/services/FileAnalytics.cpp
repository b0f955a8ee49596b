/*
 * Sends each event by appending its JSON line to one file, with a mutex guarding both the file and
 * the failure flag.
 */
#include "services/FileAnalytics.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Services {

FileAnalytics::FileAnalytics(std::string path, std::shared_ptr<Engine::FileSystem> fileSystem)
    : file_(std::move(path), std::move(fileSystem)) {}

std::string FileAnalytics::DefaultPath() {
    return Engine::Application::persistentDataPath() + "/analytics.jsonl";
}

bool FileAnalytics::Send(const AnalyticsEvent& event) {
    // Built before the lock is taken, so other threads wait only for the append.
    const std::string line = event.ToJsonLine();
    std::lock_guard lock(mutex_);
    std::string problem;
    if (!file_.AppendLine(line, problem)) {
        // Three failures in a row log one error; a success clears the flag, so a later failure is
        // reported anew.
        if (!failing_) {
            // The system's reason, once: the log is tried again with every event.
            Engine::Log::Error("The analytics log " + file_.path() + " cannot be written (" +
                               problem + "); events are dropped until it can be");
        }
        failing_ = true;
        return false;
    }
    failing_ = false;
    return true;
}

}  // namespace Services
