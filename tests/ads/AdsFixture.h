#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/HouseAdSdk.h"
#include "platform/MemoryAnalytics.h"
#include "platform/RecordingAdPresenter.h"
#include "platform/ScriptedAdSdk.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TestRuntime.h"

namespace Testing {

// The game's own settings file, as shipped.
std::string ShippedAdSettings();

// A headless run with the ad settings in its built-in resources, the ads types registered, a
// scripted SDK and in-memory analytics installed, and the log captured. Everything installed is
// taken away again at the end.
class AdsWorld {
public:
    // Settings text for Resources/ATAdIDSetting.asset.json; none leaves the file out.
    explicit AdsWorld(std::optional<std::string> settings = ShippedAdSettings());
    ~AdsWorld();

    // Installs house adverts instead of the scripted SDK, ticked every frame.
    Engine::HouseAdSdk& UseHouseAds(Engine::HouseAdSdk::Options options);

    // The information lines written so far, and those written since the last call.
    std::vector<std::string> InfoLines() const;
    std::vector<std::string> NewInfoLines();

    TempDir dir;
    LogCapture log;
    TestRuntime rt;
    std::shared_ptr<Engine::ScriptedAdSdk> sdk = std::make_shared<Engine::ScriptedAdSdk>();
    std::shared_ptr<Engine::MemoryAnalytics> analytics =
        std::make_shared<Engine::MemoryAnalytics>();
    std::shared_ptr<Engine::RecordingAdPresenter> presenter;
    std::shared_ptr<Engine::HouseAdSdk> house;

private:
    Engine::Application::Settings saved_;
    std::size_t seen_ = 0;
};

}  // namespace Testing
