// The executable: reads the command line, sets up the engine's services, registers the game's
// component types and runs the first scene of the build list. No game rules live here.
#include <ctime>
#include <iostream>

#include <nlohmann/json.hpp>

#include "CommandLine.h"
#include "board/GameDefine.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Screen.h"
#include "engine/host/Host.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LocalClock.h"
#include "framework/MessageCenter.h"
#include "progress/GameManager.h"
#include "screens/AutoPlayer.h"
#include "screens/PreloadForm.h"
#include "screens/ScreensTypes.h"
#include "screens/StoreManager.h"
#include "services/AdMediation.h"
#include "services/Analytics.h"
#include "services/FileAnalytics.h"
#include "services/HouseAdView.h"
#include "services/HouseStore.h"
#include "services/HouseStoreView.h"
#include "services/StoreService.h"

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

    Engine::Host::Options hostOptions;
    hostOptions.headless = options->headless;
    hostOptions.windowWidth = options->screenWidth;
    hostOptions.windowHeight = options->screenHeight;
    hostOptions.displayDpi = !options->dpi;
    hostOptions.frameLimit = options->frames;
    for (const App::CommandLine::Screenshot& shot : options->screenshots) {
        hostOptions.screenshots.push_back({shot.frame, shot.path});
    }
    hostOptions.script = options->script;
    Engine::Host host(std::move(hostOptions));
    Game::PreloadForm::SetStartScene(options->scene, options->level);

    Services::Analytics::Install(
        std::make_shared<Services::FileAnalytics>(Services::FileAnalytics::DefaultPath()));
    Services::HouseAdSdk::Options adOptions;
    adOptions.mode = options->ads;
    const auto adView = std::make_shared<Services::HouseAdView>();
    const auto adSdk = std::make_shared<Services::HouseAdSdk>(adOptions, adView);
    adView->Connect(adSdk);
    Services::AdMediation::Install(adSdk);

    adSdk->TickEachFrame(host.runtime());
    // The house store sells the removal of adverts and keeps what was bought beside the save.
    Services::HouseStore::Options storeOptions;
    storeOptions.mode = options->store;
    storeOptions.products = {Game::StoreManager::kRemoveAds};
    storeOptions.ledgerPath = Engine::Application::persistentDataPath() + "/house-store.json";
    const auto storeView = std::make_shared<Services::HouseStoreView>();
    const auto store = std::make_shared<Services::HouseStore>(storeOptions, storeView);
    storeView->Connect(store);
    store->TickEachFrame(host.runtime());
    host.runtime().Service<Services::StoreService>().Install(store);
    // Every won level raises the win message once.
    int wins = 0;
    const TOOLS::MessagingDelegate countWins([&wins](std::any) { ++wins; });
    TOOLS::MessageCenter::AddMessageListener(Game::GameDefine::WIN_EVENT, countWins);
    // The built-in player joins with the first scene and stays for the whole run.
    if (options->autoplay) {
        const int maxWins = *options->autoplay;
        auto added = std::make_shared<bool>(false);
        host.runtime().scenes().AddLoadedListener([maxWins, added](const std::string&) {
            if (!*added) {
                *added = true;
                Game::AutoPlayer::Create(maxWins);
            }
        });
    }
    if (!options->quitOnScene.empty()) {
        host.runtime().scenes().AddLoadedListener([&options](const std::string& name) {
            if (name == options->quitOnScene) {
                Engine::Application::Quit();
            }
        });
    }
    host.Run(Engine::ProjectSettings::scenes().front());
    TOOLS::MessageCenter::RemoveMessageListener(Game::GameDefine::WIN_EVENT, countWins);

    nlohmann::ordered_json summary;
    summary["frames"] = host.runtime().frameCount();
    summary["scene"] = host.runtime().scenes().activeSceneName();
    summary["current_level"] = nullptr;
    summary["level"] = nullptr;
    summary["coins"] = nullptr;
    // The game manager exists once the preload screen has made it; a run that never got there
    // reports no player values.
    const Engine::Handle<Engine::GameObject> managerObject =
        Engine::GameObject::Find(std::string("_") + Game::GameManager::kTypeName);
    if (const auto manager = managerObject ? managerObject->GetComponent<Game::GameManager>()
                                           : Engine::Handle<Game::GameManager>()) {
        summary["current_level"] = manager->CurrentLevel;
        if (manager->IsLoaded()) {
            summary["level"] = manager->GD().Level;
            summary["coins"] = manager->GD().Coin;
        }
    }
    summary["wins"] = wins;
    summary["errors"] = Engine::Log::ErrorCount();
    std::cout << summary.dump() << std::endl;
    // The slots go with the run; the SDK's thread is stopped first, while the game's objects
    // that its listeners reach are still there.
    Services::AdMediation::Install(nullptr);
    return 0;
}
