/*
 * Builds a headless game host over a fresh temporary data folder, advances it frame by frame for
 * the benchmarks, and takes it down again. The constructor goes from settings to host to services
 * to first scene, each step using what the earlier ones set up. The application settings, the
 * clock and the installed services are reached through static calls, so two sessions alive at once
 * would share and replace them.
 */
#include "GameSession.h"

#include <stdlib.h>

#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/ProjectSettings.h"
#include "engine/input/InputService.h"
#include "engine/render/RenderService.h"
#include "engine/scene/LocalClock.h"
#include "engine/scene/SceneManager.h"
#include "screens/PreloadForm.h"
#include "screens/ScreensTypes.h"
#include "services/AdMediation.h"
#include "services/Analytics.h"
#include "services/FileAnalytics.h"
#include "services/HouseAdSdk.h"
#include "services/HouseAdView.h"

namespace Bench {
namespace {
constexpr double kHeadlessFrame = 1.0 / 60.0;

std::filesystem::path MakeDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "facets-bench-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so after success the same string holds the real
    // path.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a data folder below " + pattern);
    }
    return pattern;
}
}  // namespace

// The same steps, in the same order, as the executable's main().
GameSession::GameSession(const Options& options) : data_(MakeDataFolder()) {
    Engine::Application::Settings settings;
    settings.contentPath = FACETS_CONTENT_DIR;
    settings.persistentDataPath = data_.string();
    settings.locale = options.locale;
    Engine::Application::Configure(settings);
    Engine::LocalClock::Set(Engine::LocalClock::FromCivil(2026, 3, 2, 10, 0, 0));

    Game::RegisterGameTypes();
    Engine::Host::LoadProjectSettings();
    // Checked here because front() on an empty list, in the last step below, would be undefined
    // behaviour.
    if (Engine::ProjectSettings::scenes().empty()) {
        throw std::runtime_error("no scenes in the content of " FACETS_CONTENT_DIR);
    }
    Engine::Host::Options hostOptions;
    hostOptions.headless = true;
    host_ = std::make_unique<Engine::Host>(std::move(hostOptions));
    Game::PreloadForm::SetStartScene(options.scene, options.level);

    Services::Analytics::Install(
        std::make_shared<Services::FileAnalytics>(Services::FileAnalytics::DefaultPath()));
    const auto adView = std::make_shared<Services::HouseAdView>();
    ads_ = std::make_shared<Services::HouseAdSdk>(Services::HouseAdSdk::Options{}, adView);
    // The SDK takes the view when it is constructed, so the link back can only be made once the
    // SDK exists.
    adView->Connect(ads_);
    Services::AdMediation::Install(ads_);
    ads_->TickEachFrame(host_->runtime());

    // What Host::Run does before its loop.
    runtime().Service<Engine::RenderService>();
    runtime().Service<Engine::InputService>();
    // The first scene of the project settings is loaded, not options.scene, which was only handed
    // to the preload form above.
    runtime().scenes().LoadScene(Engine::ProjectSettings::scenes().front());
}

// The executable's order of leaving: the services go, then the SDK, then the host.
GameSession::~GameSession() {
    Services::AdMediation::Install(nullptr);
    Services::Analytics::Install(nullptr);
    ads_.reset();
    host_.reset();
    std::error_code ignored;
    // This overload reports a file system error through its argument instead of throwing, which
    // matters inside a destructor.
    std::filesystem::remove_all(data_, ignored);
}

void GameSession::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        runtime().Step(kHeadlessFrame);
    }
}

// The condition is asked before each frame and once more after the last. With frames = 2 that is
// ask, step, ask, step, ask; a condition that already holds costs no frame.
bool GameSession::StepUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (done()) {
            return true;
        }
        Step();
    }
    return done();
}

}  // namespace Bench
