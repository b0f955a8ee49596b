#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "services/HouseAdSdk.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestRuntime.h"
#include "support/services/MemoryAnalytics.h"
#include "support/services/RecordingAdPresenter.h"
#include "support/services/ScriptedAdSdk.h"

namespace Testing {

// The game's own settings file, as shipped.
std::string ShippedAdSettings();

// A headless run with the ad settings in its built-in resources, the ads types registered, a
// scripted SDK and in-memory analytics installed, and the log captured. What is installed goes
// with the run.
class AdsWorld {
public:
    // Settings text for Resources/ATAdIDSetting.asset.json; none leaves the file out.
    explicit AdsWorld(std::optional<std::string> settings = ShippedAdSettings());
    ~AdsWorld();

    // Installs house adverts instead of the scripted SDK, ticked every frame.
    Services::HouseAdSdk& UseHouseAds(Services::HouseAdSdk::Options options);

    // The information lines written so far, and those written since the last call.
    std::vector<std::string> InfoLines() const;
    std::vector<std::string> NewInfoLines();

    TempDir dir;
    LogCapture log;
    TestRuntime rt;
    std::shared_ptr<Services::ScriptedAdSdk> sdk = std::make_shared<Services::ScriptedAdSdk>();
    std::shared_ptr<Services::MemoryAnalytics> analytics =
        std::make_shared<Services::MemoryAnalytics>();
    std::shared_ptr<Services::RecordingAdPresenter> presenter;
    std::shared_ptr<Services::HouseAdSdk> house;

private:
    Engine::Application::Settings saved_;
    std::size_t seen_ = 0;
};

}  // namespace Testing
