#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/ScreenOutput.h"

namespace Engine {
class SoftwareTarget;
}

namespace Bench {

// A headless screen that, like a window, wants every frame: the software renderer draws the
// whole screen each time into pixels in memory, at the screen's size.
class DrawnScreen : public Engine::ScreenOutput {
public:
    DrawnScreen();
    ~DrawnScreen() override;

    bool NeedsFrame(bool) const override { return true; }
    Engine::RenderCanvas* BeginFrame() override;
    bool SavePng(const std::string& path, std::string& error) override;
    // Puts the frame into the pixels, as presenting a window does.
    void Present() override;

    // Frames drawn so far.
    int frames() const { return frames_; }

private:
    std::vector<std::uint32_t> pixels_;
    std::unique_ptr<Engine::SoftwareTarget> target_;
    int width_ = 0;
    int height_ = 0;
    int frames_ = 0;
};

}  // namespace Bench
