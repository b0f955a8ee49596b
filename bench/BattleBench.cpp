// One drawn frame of the battle on the largest level, on a 1080 x 2400 phone screen: the game's
// own content and scenes (build the content first), the board, the tray, the HUD and its texts,
// drawn by the software renderer into a screen-sized target, as a headless screen draws.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/backend/SoftwareTarget.h"
#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/host/Host.h"
#include "engine/render/RenderService.h"
#include "engine/render/ScreenOutput.h"
#include "engine/scene/LocalClock.h"
#include "engine/scene/Runtime.h"
#include "screens/PreloadForm.h"
#include "screens/ScreensTypes.h"
#include "services/AdMediation.h"
#include "support/services/ScriptedAdSdk.h"

namespace {

// A screen drawn every frame into pixels in memory, each time whole: it draws on two targets in
// turn and never keeps showing the last frame, so no frame is skipped or drawn from the last.
class DrawnScreen : public Engine::ScreenOutput {
public:
    DrawnScreen(int width, int height)
        : pixels_{std::vector<std::uint32_t>(static_cast<std::size_t>(width) *
                                             static_cast<std::size_t>(height)),
                  std::vector<std::uint32_t>(static_cast<std::size_t>(width) *
                                             static_cast<std::size_t>(height))},
          targets_{Engine::SoftwareTarget(pixels_[0].data(), width, height),
                   Engine::SoftwareTarget(pixels_[1].data(), width, height)} {}
    bool NeedsFrame(bool) const override { return true; }
    bool ShowsLastFrame() const override { return false; }
    Engine::RenderCanvas* BeginFrame() override {
        current_ = 1 - current_;
        return targets_[current_].canvas();
    }
    bool SavePng(const std::string& path, std::string& error) override {
        return targets_[current_].SavePng(path, error);
    }
    void Present() override { targets_[current_].Flush(); }

private:
    std::vector<std::uint32_t> pixels_[2];
    Engine::SoftwareTarget targets_[2];
    int current_ = 0;
};

void BM_BattleFrameAt1080x2400(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "facets-bench";
    std::filesystem::create_directories(data);
    Engine::Application::Settings settings;
    settings.contentPath = FACETS_CONTENT_DIR;
    settings.persistentDataPath = data.string();
    settings.locale = "en_US";
    Engine::Application::Configure(settings);
    Engine::LocalClock::Set(Engine::LocalClock::FromCivil(2026, 12, 22, 10, 0, 0));
    Game::RegisterGameTypes();
    if (!Engine::Host::LoadProjectSettings()) {
        state.SkipWithError("no project settings: build the content first");
        return;
    }
    Engine::Screen::SetSize(1080, 2400);
    {
        Engine::Runtime runtime;
        Services::AdMediation::Install(std::make_shared<Services::ScriptedAdSdk>());
        Game::PreloadForm::SetStartScene("BattleScene", 200);
        Engine::RenderService& render = runtime.Service<Engine::RenderService>();
        render.SetScreen(std::make_unique<DrawnScreen>(1080, 2400));
        runtime.scenes().LoadScene("PreloadScene");
        // The preload, then a second of the battle: its silhouettes are laid by then.
        int battleFrames = 0;
        for (int frame = 0; frame < 600 && battleFrames < 60; ++frame) {
            runtime.Step(1.0 / 60.0);
            battleFrames += runtime.scenes().activeSceneName() == "BattleScene" ? 1 : 0;
        }
        if (battleFrames < 60) {
            state.SkipWithError("the battle scene did not start");
        } else {
            for (auto _ : state) {
                render.Render();
            }
        }
        Services::AdMediation::Install(nullptr);
    }
}
BENCHMARK(BM_BattleFrameAt1080x2400)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
