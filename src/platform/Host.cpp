/*
 * Drives the Runtime frame by frame until a quit is requested or the frame limit is reached. Run
 * loads the first scene, then picks the headless loop, which feeds a fixed time step, or the
 * windowed loop, which polls SDL events and feeds measured time. When no window or renderer can be
 * had, the windowed path logs it and falls back to the headless loop. Both loops call the
 * after-frame hook once the step is done.
 */
#include "platform/Host.h"

#include <SDL.h>

#include "platform/Application.h"
#include "platform/AssetLoadWorker.h"
#include "platform/AudioSystem.h"
#include "platform/Log.h"
#include "platform/ProjectSettings.h"
#include "platform/Resources.h"

namespace Engine {

namespace {
constexpr double kHeadlessFrame = 1.0 / 60.0;
constexpr int kDesignWidth = 720;
constexpr int kDesignHeight = 1280;
}  // namespace

Host::Host(Options options) : options_(options), runtime_(std::make_unique<Runtime>()) {}

Host::~Host() {
    // Destroyed here rather than with the members, because afterFrame_ is declared later and would
    // otherwise go first; this way it still exists while the runtime shuts down.
    runtime_.reset();
}

bool Host::LoadProjectSettings() {
    const std::optional<std::string> text = Resources::ReadFile("ProjectSettings.json");
    // The settings file is optional: without it nothing is loaded and the call succeeds.
    if (!text) {
        return true;
    }
    std::string error;
    if (!ProjectSettings::Load(*text, error)) {
        Log::Error("ProjectSettings.json: " + error);
        return false;
    }
    return true;
}

bool Host::FrameLimitReached() const {
    // The sign is tested before the cast, since -1 as an unsigned number would be a huge limit. A
    // limit of 0 ends the run before its first frame.
    return options_.frameLimit >= 0 &&
           runtime_->frameCount() >= static_cast<std::uint64_t>(options_.frameLimit);
}

void Host::Run(const std::string& firstScene) {
    runtime_->scenes().LoadScene(firstScene);
    if (options_.headless) {
        RunHeadless();
    } else {
        RunWindowed();
    }
}

void Host::RunHeadless() {
    while (!runtime_->quitRequested() && !FrameLimitReached()) {
        runtime_->Step(kHeadlessFrame);
        if (afterFrame_) {
            afterFrame_(runtime_->frameCount());
        }
    }
}

void Host::RunWindowed() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("No window could be opened (") + SDL_GetError() +
                   "); running headless instead");
        RunHeadless();
        return;
    }
    SDL_DisplayMode mode;
    int height = kDesignHeight;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0) {
        // The window takes at most 85% of the desktop height and keeps the 720:1280 shape: a
        // 1080-pixel desktop gives 1080 * 85 / 100 = 918 high and 918 * 720 / 1280 = 516 wide.
        height = std::min(kDesignHeight, mode.h * 85 / 100);
    }
    const int width = height * kDesignWidth / kDesignHeight;
    SDL_Window* window =
        SDL_CreateWindow("Facets", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!window || !renderer) {
        Log::Error(std::string("No window could be opened (") + SDL_GetError() +
                   "); running headless instead");
        if (window) {
            SDL_DestroyWindow(window);
        }
        // Balances the SDL_InitSubSystem above, so the headless run starts without the video
        // subsystem.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        RunHeadless();
        return;
    }
    // A windowed run is heard, and its loads never hold up a frame.
    runtime_->Service<AudioSystem>().OpenSoundDevice();
    runtime_->Service<AssetLoadWorker>().SetFrameSynchronous(false);
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    while (!runtime_->quitRequested() && !FrameLimitReached()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                runtime_->RequestQuit();
            }
        }
        const int target = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
        const double budget = 1.0 / target;
        double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
        if (elapsed < budget) {
            SDL_Delay(static_cast<Uint32>((budget - elapsed) * 1000.0));
            // Measured again after the wait, because SDL_Delay takes whole milliseconds and may
            // sleep longer than asked; the step needs the time that really passed.
            elapsed = static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
        }
        last = SDL_GetPerformanceCounter();
        // A long stall, such as a dragged window, moves the game on by 0.1 s at most: after 2 s
        // without a frame the step is still 0.1.
        runtime_->Step(std::min(elapsed, 0.1));
        SDL_SetRenderDrawColor(renderer, 16, 24, 48, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (afterFrame_) {
            afterFrame_(runtime_->frameCount());
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace Engine
