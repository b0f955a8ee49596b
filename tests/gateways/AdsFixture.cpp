/*
 * Sets up and tears down the world the gateway tests run in. The constructor saves the engine's
 * settings, points content and data at a temporary folder, registers the types and installs the
 * test doubles; the destructor puts the saved settings back. UseHouseAds later swaps the ad SDK
 * for one ticked by the world's own runtime.
 */
#include "AdsFixture.h"

#include "gateways/GatewaysTypes.h"
#include "services/AdMediation.h"
#include "services/Analytics.h"
#include "support/Files.h"

namespace Testing {

std::string ShippedAdSettings() {
    return Files::Source("content/resources/ATAdIDSetting.asset.json");
}

AdsWorld::AdsWorld(std::optional<std::string> settings) : saved_(Engine::Application::settings()) {
    if (settings) {
        dir.Write("Resources/ATAdIDSetting.asset.json", *settings);
    }
    // Starts from the saved settings, so only the two paths differ from them.
    Engine::Application::Settings configured = saved_;
    configured.contentPath = dir.str();
    configured.persistentDataPath = dir.str() + "/data";
    Engine::Application::Configure(configured);
    Game::RegisterGatewaysTypes();
    Services::AdMediation::Install(sdk);
    Services::Analytics::Install(analytics);
}

AdsWorld::~AdsWorld() {
    Engine::Application::Configure(saved_);
}

Services::HouseAdSdk& AdsWorld::UseHouseAds(Services::HouseAdSdk::Options options) {
    presenter = std::make_shared<Services::RecordingAdPresenter>();
    house = std::make_shared<Services::HouseAdSdk>(std::move(options), presenter);
    house->TickEachFrame(rt.runtime());
    Services::AdMediation::Install(house);
    return *house;
}

std::vector<std::string> AdsWorld::InfoLines() const {
    return log.Lines(Engine::LogLevel::Info);
}

std::vector<std::string> AdsWorld::NewInfoLines() {
    const std::vector<std::string> all = InfoLines();
    // With 5 lines logged and seen_ at 2, the last 3 are returned and seen_ becomes 5.
    std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
    seen_ = all.size();
    return fresh;
}

}  // namespace Testing
