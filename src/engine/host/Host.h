#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/fwd.h"
#include "engine/input/InputScript.h"
#include "engine/scene/Runtime.h"

namespace Engine {

// Runs the frame loop of a game: headless (virtual clock, 1/60 s a frame, as fast as the CPU
// goes, the screen drawn only for screenshots) or in a window (real time, capped at the target
// frame rate; the mouse, touches and keys are the input). The executable configures it and
// hands it the first scene.
//
// The application goes to the background when the window is minimised or hidden or the system
// sends it away (or a script line says so): game time stops, touches are cancelled, and the
// components and services hear OnApplicationPause; a window then waits for its events without
// running frames, while a headless run's frames go on counting (for the script) with nothing
// run in them.
class Host {
public:
    struct Screenshot {
        std::uint64_t frame = 0;
        std::string path;
    };
    struct Options {
        bool headless = false;
        long frameLimit = -1;  // quit after this many frames; -1 runs until quit
        std::vector<Screenshot> screenshots;
        std::optional<InputScript> script;
        // The window's drawable size in pixels; 0 x 0 fits a portrait window to the desktop.
        // (A headless run's screen is Screen's size.)
        int windowWidth = 0;
        int windowHeight = 0;
        // Whether a window's density follows its display's, or stays as the run set it.
        bool displayDpi = true;
        // Whoever calls Frame paces the frames (a browser's animation frames): a windowed frame
        // then steps by the real time since the last one without waiting for its turn.
        bool pacedByCaller = false;
    };

    explicit Host(Options options);
    ~Host();

    Runtime& runtime() { return *runtime_; }
    // Reads Resources/ProjectSettings.json, if there is one; false after an error line.
    static bool LoadProjectSettings();
    // Runs until the game quits, the frame limit is reached or the window is closed.
    void Run(const std::string& firstScene);
    // Run in three steps, for a frame loop that belongs to someone else (a browser calls Frame
    // from its animation frames): Begin loads the first scene and opens the screen, Frame runs
    // one turn of Run's loop and tells whether the run goes on, End closes the screen.
    void Begin(const std::string& firstScene);
    bool Frame();
    void End();
    // The window's wish (the app went to the background or came back); the run is in the
    // background while the window's or the script's wish says so.
    void SetWindowBackground(bool inBackground) { SetBackground(true, inBackground); }
    // Called after every frame, with the frame number (for scripted quits and checks).
    void SetAfterFrame(std::function<void(std::uint64_t frame)> afterFrame) {
        afterFrame_ = std::move(afterFrame);
    }

private:
    void OpenWindow();
    bool WindowedFrame();
    // The window's or the script's wish; the run is in the background while either holds.
    void SetBackground(bool window, bool inBackground);
    // Hands the script's lines and the screenshots of the coming frame to the engine; true
    // when the script ends the run with that frame.
    bool PrepareFrame();
    void StepFrame(double deltaSeconds);
    bool FrameLimitReached() const;

    Options options_;
    std::unique_ptr<Runtime> runtime_;
    std::function<void(std::uint64_t)> afterFrame_;
    // The releases of scripted taps, due in a later frame.
    struct PendingRelease {
        std::uint64_t frame = 0;
        int finger = 0;
        Vector2 position;
    };
    std::vector<PendingRelease> releases_;
    bool windowBackground_ = false;
    bool scriptBackground_ = false;
    // The window of a windowed run, while it is open (the render service owns it).
    WindowScreen* window_ = nullptr;
    std::unique_ptr<FrameClock> clock_;
};

}  // namespace Engine
