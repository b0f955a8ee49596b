// The executable: reads the command line, sets up the engine's services, registers the game's
// component types and runs the first scene of the build list. No game rules live here.
#include <ctime>
#include <memory>

#include "CommandLine.h"
#include "GameRun.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Screen.h"
#include "engine/host/Host.h"
#include "engine/scene/LocalClock.h"
#include "screens/PreloadForm.h"
#include "screens/ScreensTypes.h"
#ifdef __EMSCRIPTEN__
#include "WebPage.h"
#endif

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

    Game::RegisterGameTypes();
    Engine::Host::LoadProjectSettings();
    if (Engine::ProjectSettings::scenes().empty()) {
        Engine::Log::Error("No scenes in " + Engine::Application::resourcesPath() +
                           "/ProjectSettings.json (is --content right?)");
        return 1;
    }
    if (!App::CheckSceneNames(*options, Engine::ProjectSettings::scenes(), exitCode)) {
        return exitCode;
    }
    if (options->dpi) {
        Engine::Screen::SetDpi(*options->dpi);
    }
    if (options->headless) {
        if (options->screenWidth > 0) {
            Engine::Screen::SetSize(options->screenWidth, options->screenHeight);
        }
        Engine::Screen::SetSafeAreaInsets({options->safeTop, options->safeBottom, 0, 0});
    }

    auto run = std::make_unique<App::GameRun>(*options);
#ifdef __EMSCRIPTEN__
    // The page's animation frames run the game from here on; main returns to the browser.
    App::WebPage::Start(std::move(run));
    return 0;
#else
    return run->Run();
#endif
}
