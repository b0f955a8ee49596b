#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/backend/fwd.h"
#include "engine/render/ScreenOutput.h"

namespace Engine {

// The screen of a headless run: pixels in memory, Screen's size, drawn by the software renderer
// and only in frames that a screenshot asks for.
class HeadlessScreen : public ScreenOutput {
public:
    HeadlessScreen();
    ~HeadlessScreen() override;

    bool NeedsFrame(bool screenshotWanted) const override { return screenshotWanted; }
    RenderCanvas* BeginFrame() override;
    bool SavePng(const std::string& path, std::string& error) override;
    void Present() override {}

private:
    std::vector<std::uint32_t> pixels_;
    std::unique_ptr<SoftwareTarget> target_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace Engine
