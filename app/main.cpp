// The executable: reads the command line, sets up the engine's services, registers the game's
// component types and runs the first scene of the build list. No game rules live here.
#include <ctime>
#include <iostream>

#include <nlohmann/json.hpp>

#include "CommandLine.h"
#include "board/BoardTypes.h"
#include "framework/FrameworkTypes.h"
#include "platform/Application.h"
#include "platform/Host.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/ProjectSettings.h"

namespace {

double SystemLocalClock() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return Engine::LocalClock::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                         local.tm_hour, local.tm_min, local.tm_sec);
}

}  // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    const std::optional<App::CommandLine> options = App::ParseCommandLine(argc, argv, exitCode);
    if (!options) {
        return exitCode;
    }
    if (!options->logFile.empty() && !Engine::Log::OpenFile(options->logFile)) {
        return 2;
    }

    Engine::Application::Settings settings;
    settings.contentPath = options->contentPath;
    settings.persistentDataPath = options->dataPath;
    settings.locale = options->locale;
    Engine::Application::Configure(settings);
    Engine::LocalClock::Set(options->clock ? *options->clock : SystemLocalClock());

    Engine::RegisterPlatformTypes();
    TOOLS::RegisterFrameworkTypes();
    Game::RegisterBoardTypes();
    Engine::Host::LoadProjectSettings();
    if (Engine::ProjectSettings::scenes().empty()) {
        Engine::Log::Error("No scenes in " + Engine::Application::resourcesPath() +
                           "/ProjectSettings.json (is --content right?)");
        return 1;
    }

    Engine::Host::Options hostOptions;
    hostOptions.headless = options->headless;
    hostOptions.frameLimit = options->frames;
    for (const App::CommandLine::Screenshot& shot : options->screenshots) {
        hostOptions.screenshots.push_back({shot.frame, shot.path});
    }
    hostOptions.script = options->script;
    Engine::Host host(std::move(hostOptions));
    host.Run(Engine::ProjectSettings::scenes().front());

    nlohmann::ordered_json summary;
    summary["frames"] = host.runtime().frameCount();
    summary["scene"] = host.runtime().scenes().activeSceneName();
    summary["current_level"] = nullptr;
    summary["level"] = nullptr;
    summary["coins"] = nullptr;
    summary["wins"] = nullptr;
    summary["errors"] = Engine::Log::ErrorCount();
    std::cout << summary.dump() << std::endl;
    return 0;
}
