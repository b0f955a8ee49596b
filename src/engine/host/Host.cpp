/*
 * Drives a Runtime frame by frame, from a fixed step or from a window's clock. Begin loads the
 * scene and may open a window; each Frame then goes through StepFrame, which feeds scripted input
 * and screenshot requests to the services, steps the runtime and calls the after-frame hook. A
 * windowed frame first polls events and may skip the step while the window is in the background.
 * Whether window_ is set decides between the two ways, so a window that failed to open leaves a
 * run that works as headless.
 */
#include "engine/host/Host.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/DeviceHaptics.h"
#include "engine/backend/FrameClock.h"
#include "engine/backend/MixerOutput.h"
#include "engine/backend/WindowScreen.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Screen.h"
#include "engine/input/HapticService.h"
#include "engine/input/InputService.h"
#include "engine/input/KeyCode.h"
#include "engine/render/RenderService.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIService.h"

namespace Engine {

namespace {
constexpr double kHeadlessFrame = 1.0 / 60.0;
}  // namespace

Host::Host(Options options) : options_(std::move(options)), runtime_(std::make_unique<Runtime>()) {}

// Defined here, where FrameClock is a complete type, as the unique_ptr needs to delete it.
Host::~Host() = default;

bool Host::LoadProjectSettings() {
    const std::optional<std::string> text = Resources::ReadFile("ProjectSettings.json");
    if (!text) {
        // The settings are optional: a missing file counts as success, and only text that does not
        // load makes the result false.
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
    // A negative limit means none and is ruled out before the cast to unsigned. A limit of 0 ends
    // the run before its first frame.
    return options_.frameLimit >= 0 &&
           runtime_->frameCount() >= static_cast<std::uint64_t>(options_.frameLimit);
}

void Host::Run(const std::string& firstScene) {
    Begin(firstScene);
    while (Frame()) {
    }
    End();
}

void Host::Begin(const std::string& firstScene) {
    runtime_->Service<RenderService>();
    runtime_->Service<InputService>();
    runtime_->scenes().LoadScene(firstScene);
    if (!options_.headless) {
        OpenWindow();
    }
}

bool Host::Frame() {
    // Checked before the frame as well as after it, because a quit may be requested between two
    // calls, or by the loading of the first scene.
    if (runtime_->quitRequested() || FrameLimitReached()) {
        return false;
    }
    if (window_) {
        return WindowedFrame();
    }
    StepFrame(kHeadlessFrame);
    return !runtime_->quitRequested() && !FrameLimitReached();
}

void Host::End() {
    // Cleared before SetScreen lets the window go, so that the borrowed pointer never outlives it.
    if (window_) {
        // The window goes with its renderer's textures before video shuts down.
        window_ = nullptr;
        runtime_->Service<RenderService>().SetScreen(nullptr);
        clock_.reset();
    }
    for (const Screenshot& shot : options_.screenshots) {
        // With a run that ended at frame 100, a screenshot asked for at frame 120 is reported
        // here.
        if (shot.frame > runtime_->frameCount()) {
            Log::Warning("The screenshot " + shot.path + " of frame " + std::to_string(shot.frame) +
                         " was not taken: the run ended at frame " +
                         std::to_string(runtime_->frameCount()));
        }
    }
}

bool Host::PrepareFrame() {
    // The runtime has not counted the coming frame yet, hence the one added; the first frame is
    // number 1.
    const std::uint64_t frame = runtime_->frameCount() + 1;
    RenderService& render = runtime_->Service<RenderService>();
    InputService& input = runtime_->Service<InputService>();
    bool quit = false;
    // Due releases go before the script's lines, so a finger that tapped in the last frame is
    // lifted before a new line can press it again.
    for (auto it = releases_.begin(); it != releases_.end();) {
        if (it->frame == frame) {
            input.FingerUp(it->finger, it->position);
            it = releases_.erase(it);
        } else {
            ++it;
        }
    }
    if (options_.script) {
        for (const InputScript::Line* line : options_.script->LinesOf(frame)) {
            // Script positions count from the top-left; the engine's from the bottom-left.
            const Vector2 at{line->position.x,
                             static_cast<float>(Screen::height()) - line->position.y};
            switch (line->kind) {
                case InputScript::Kind::TouchDown:
                    input.FingerDown(line->finger, at);
                    break;
                case InputScript::Kind::TouchMove:
                    input.FingerMove(line->finger, at);
                    break;
                case InputScript::Kind::TouchUp:
                    input.FingerUp(line->finger, at);
                    break;
                case InputScript::Kind::TouchCancel:
                    input.FingerCancel(line->finger);
                    break;
                case InputScript::Kind::Tap: {
                    const TapTarget target =
                        runtime_->Service<EventSystem>().FindTapTarget(line->target);
                    if (!target.object) {
                        // A name that is not on the screen may just be early; a covered or
                        // ambiguous one would tap the wrong thing, which a test must hear of.
                        const std::string text = "Input script, frame " + std::to_string(frame) +
                                                 ": " + target.description;
                        if (target.problem == TapTarget::Problem::Missing) {
                            Log::Warning(text);
                        } else {
                            Log::Error(text);
                        }
                        // Leaves only the switch: the tap is dropped, and the remaining lines and
                        // the frame itself still run.
                        break;
                    }
                    input.FingerDown(line->finger, target.position);
                    // A tap in frame 10 presses now and lifts in frame 11. The position is kept,
                    // so the finger goes up where it went down even if the target has moved
                    // meanwhile.
                    releases_.push_back({frame + 1, line->finger, target.position});
                    break;
                }
                case InputScript::Kind::Screenshot:
                    render.CaptureScreenshot(line->path);
                    break;
                case InputScript::Kind::Layout:
                    runtime_->Service<UIService>().RequestLayoutReport(line->path);
                    break;
                case InputScript::Kind::Background:
                case InputScript::Kind::Foreground:
                    SetBackground(false, line->kind == InputScript::Kind::Background);
                    break;
                case InputScript::Kind::BackKey:
                    input.KeyDown(KeyCode::Back);
                    break;
                case InputScript::Kind::ScreenSize:
                    if (window_) {
                        window_->Resize(line->width, line->height);
                    } else {
                        // Takes hold at once, so later lines of the same frame have their
                        // positions flipped with the new height.
                        Screen::SetSize(line->width, line->height);
                    }
                    break;
                case InputScript::Kind::Quit:
                    // Only noted here: the remaining lines, the screenshots and the frame still
                    // happen, and StepFrame asks for the quit afterwards.
                    quit = true;
                    break;
            }
        }
    }
    for (const Screenshot& shot : options_.screenshots) {
        if (shot.frame == frame) {
            render.CaptureScreenshot(shot.path);
        }
    }
    return quit;
}

void Host::StepFrame(double deltaSeconds) {
    // Input and captures must be handed over before the step, since they belong to the frame that
    // it runs.
    const bool quitAfter = PrepareFrame();
    runtime_->Step(deltaSeconds);
    if (quitAfter) {
        runtime_->RequestQuit();
    }
    if (afterFrame_) {
        afterFrame_(runtime_->frameCount());
    }
}

void Host::SetBackground(bool window, bool inBackground) {
    (window ? windowBackground_ : scriptBackground_) = inBackground;
    // Each source changes only its own flag. If the script sent the run to the background, a
    // window coming back does not resume it; the script's Foreground line must come too.
    runtime_->SetApplicationPaused(windowBackground_ || scriptBackground_);
}

void Host::OpenWindow() {
    std::string error;
    WindowScreen::Options windowOptions;
    windowOptions.width = options_.windowWidth;
    windowOptions.height = options_.windowHeight;
    windowOptions.displayDpi = options_.displayDpi;
    std::unique_ptr<WindowScreen> opened = WindowScreen::Open(windowOptions, error);
    if (!opened) {
        Log::Error("No window could be opened (" + error + "); running headless instead");
        return;
    }
    // Taken before the move below, which leaves opened empty. The pointer only borrows the window.
    window_ = opened.get();
    runtime_->Service<RenderService>().SetScreen(std::move(opened));
    // A windowed run is heard, and its loads never hold up a frame.
    runtime_->Service<AudioSystem>().AttachSoundDevice(MixerOutput::Open());
    runtime_->Service<HapticService>().AttachDevice(DeviceHaptics::Open());
    runtime_->loader().SetFrameSynchronous(false);
    // The clock exists as long as window_ is set; WindowedFrame uses it without a check.
    clock_ = std::make_unique<FrameClock>();
}

bool Host::WindowedFrame() {
    InputService& input = runtime_->Service<InputService>();
    const WindowScreen::Events events = window_->PollEvents(input);
    // Closing ends the run at once, without another frame, whatever else was polled with it.
    if (events.closed) {
        runtime_->RequestQuit();
        return false;
    }
    if (events.background || events.foreground) {
        // When both were seen in one poll, the foreground wins, whichever came first.
        SetBackground(true, events.background && !events.foreground);
    }
    if (events.back) {
        input.KeyDown(KeyCode::Back);
    }
    // Looks at the window's flag alone. When only the script wants the background, frames go on,
    // so that the script can reach its Foreground line.
    if (windowBackground_) {
        // Nothing runs in the background; the first frame back does not make up for it. A
        // loop of our own sleeps until something happens; a caller's loop is paused by its owner.
        if (!options_.pacedByCaller) {
            window_->WaitForEvent(100);
        }
        // Restarted on each turn, so that the time spent away is not counted in the next frame's
        // step.
        clock_->Restart();
        return true;
    }
    // A rate of zero or less means no choice was made, and 60 is used. A rate of 30 gives a budget
    // of about 0.033 seconds.
    const int target = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
    const double budget = options_.pacedByCaller ? 0.0 : 1.0 / target;
    // The step is capped at a tenth of a second: after a stall of 2 seconds the game moves on by
    // 0.1, not by the whole gap.
    StepFrame(std::min(clock_->WaitForNextFrame(budget), 0.1));
    return !runtime_->quitRequested() && !FrameLimitReached();
}

}  // namespace Engine
