#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.h"

namespace Engine {

// Runs the frame loop of a game: headless (virtual clock, 1/60 s a frame, as fast as the CPU
// goes) or in a window (real time, capped at the target frame rate). The executable configures
// it and hands it the first scene.
class Host {
public:
    struct Options {
        bool headless = false;
        long frameLimit = -1;  // quit after this many frames; -1 runs until quit
    };

    explicit Host(Options options);
    ~Host();

    Runtime& runtime() { return *runtime_; }
    // Reads Resources/ProjectSettings.json, if there is one; false after an error line.
    static bool LoadProjectSettings();
    // Runs until the game quits, the frame limit is reached or the window is closed.
    void Run(const std::string& firstScene);
    // Called after every frame, with the frame number (for screenshots and scripted quits).
    void SetAfterFrame(std::function<void(std::uint64_t frame)> afterFrame) {
        afterFrame_ = std::move(afterFrame);
    }

private:
    void RunHeadless();
    void RunWindowed();
    bool FrameLimitReached() const;

    Options options_;
    std::unique_ptr<Runtime> runtime_;
    std::function<void(std::uint64_t)> afterFrame_;
};

}  // namespace Engine
