#include "GameRun.h"

#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "board/GameDefine.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/scene/GameObject.h"
#include "framework/messaging/MessageCenter.h"
#include "gateways/StoreManager.h"
#include "progress/GameManager.h"
#include "screens/AutoPlayer.h"
#include "screens/PreloadForm.h"
#include "services/AdMediation.h"
#include "services/Analytics.h"
#include "services/FileAnalytics.h"
#include "services/HouseAdView.h"
#include "services/HouseStore.h"
#include "services/HouseStoreView.h"
#include "services/StoreService.h"

namespace App {

namespace {

Engine::Host::Options HostOptions(const CommandLine& options) {
    Engine::Host::Options hostOptions;
    hostOptions.headless = options.headless;
    hostOptions.windowWidth = options.screenWidth;
    hostOptions.windowHeight = options.screenHeight;
    hostOptions.displayDpi = !options.dpi;
    hostOptions.frameLimit = options.frames;
    for (const CommandLine::Screenshot& shot : options.screenshots) {
        hostOptions.screenshots.push_back({shot.frame, shot.path});
    }
    hostOptions.script = options.script;
#ifdef __EMSCRIPTEN__
    // The browser's animation frames pace a page, and its density is the page's device pixel
    // ratio (WebPage), not what SDL reports of the display.
    hostOptions.pacedByCaller = true;
    hostOptions.displayDpi = false;
#endif
    return hostOptions;
}

}  // namespace

GameRun::GameRun(const CommandLine& options)
    : options_(options), host_(std::make_unique<Engine::Host>(HostOptions(options))) {
    // What is one for the run (the start scene, the service slots) is set once the run exists.
    Game::PreloadForm::SetStartScene(options_.scene, options_.level);
    if (options_.daily) {
        Game::PreloadForm::SetStartDaily();
    }
    Services::Analytics::Install(
        std::make_shared<Services::FileAnalytics>(Services::FileAnalytics::DefaultPath()));
    Services::HouseAdSdk::Options adOptions;
    adOptions.mode = options_.ads;
    adView_ = std::make_shared<Services::HouseAdView>();
    adSdk_ = std::make_shared<Services::HouseAdSdk>(adOptions, adView_);
    adView_->Connect(adSdk_);
    Services::AdMediation::Install(adSdk_);
    adSdk_->TickEachFrame(host_->runtime());
    // The house store sells the removal of adverts and keeps what was bought beside the save.
    Services::HouseStore::Options storeOptions;
    storeOptions.mode = options_.store;
    storeOptions.products = {Game::StoreManager::kRemoveAds};
    storeOptions.prices = {{Game::StoreManager::kRemoveAds, "$1.99"}};
    storeOptions.ledgerPath = Engine::Application::persistentDataPath() + "/house-store.json";
    storeView_ = std::make_shared<Services::HouseStoreView>();
    store_ = std::make_shared<Services::HouseStore>(storeOptions, storeView_);
    storeView_->Connect(store_);
    store_->TickEachFrame(host_->runtime());
    host_->runtime().Service<Services::StoreService>().Install(store_);

    // Every won level raises the win message once.
    countWins_ = TOOLS::MessagingDelegate([this](std::any) { ++wins_; });
    TOOLS::MessageCenter::AddMessageListener(Game::GameDefine::WIN_EVENT, countWins_);
    // The built-in player joins with the first scene and stays for the whole run.
    if (options_.autoplay) {
        const int maxWins = *options_.autoplay;
        auto added = std::make_shared<bool>(false);
        host_->runtime().scenes().AddLoadedListener([maxWins, added](const std::string&) {
            if (!*added) {
                *added = true;
                Game::AutoPlayer::Create(maxWins);
            }
        });
    }
    if (!options_.quitOnScene.empty()) {
        host_->runtime().scenes().AddLoadedListener([this](const std::string& name) {
            if (name == options_.quitOnScene) {
                Engine::Application::Quit();
            }
        });
    }
}

// The slots go with the run; the SDK's thread is stopped first, while the game's objects that
// its listeners reach are still there.
GameRun::~GameRun() {
    if (!finished_) {
        TOOLS::MessageCenter::RemoveMessageListener(Game::GameDefine::WIN_EVENT, countWins_);
    }
    Services::AdMediation::Install(nullptr);
}

int GameRun::Run() {
    Start();
    while (Frame()) {
    }
    Finish();
    return 0;
}

void GameRun::Start() {
    host_->Begin(Engine::ProjectSettings::scenes().front());
}

bool GameRun::Frame() {
    const bool going = host_->Frame();
    // Damaged content stops the preload with its message; a headless run without a frame limit
    // has nobody to read it and would otherwise run for ever, so it ends with its summary.
    if (going && options_.headless && options_.frames < 0 && Game::PreloadForm::ContentDamaged()) {
        Engine::Application::Quit();
    }
    return going;
}

void GameRun::Finish() {
    if (finished_) {
        return;
    }
    finished_ = true;
    host_->End();
    TOOLS::MessageCenter::RemoveMessageListener(Game::GameDefine::WIN_EVENT, countWins_);
    PrintSummary();
}

void GameRun::PrintSummary() const {
    nlohmann::ordered_json summary;
    summary["frames"] = host_->runtime().frameCount();
    summary["scene"] = host_->runtime().scenes().activeSceneName();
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
    summary["wins"] = wins_;
    summary["errors"] = Engine::Log::ErrorCount();
    std::cout << summary.dump() << std::endl;
}

}  // namespace App
