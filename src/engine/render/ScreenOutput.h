#pragma once

#include <string>

#include "engine/render/fwd.h"

namespace Engine {

// Where the screen's frame goes: a window, or pixels in memory in a headless run. The screen is
// drawn at its own size (Screen::width() x Screen::height()).
class ScreenOutput {
public:
    virtual ~ScreenOutput() = default;

    // Whether the frame must be drawn at all: a window always shows it, a headless run only
    // needs it for a screenshot.
    virtual bool NeedsFrame(bool screenshotWanted) const = 0;
    // The canvas of this frame's screen; none when it cannot be drawn.
    virtual RenderCanvas* BeginFrame() = 0;
    // Writes the frame drawn so far as a PNG file.
    virtual bool SavePng(const std::string& path, std::string& error) = 0;
    // Shows the frame.
    virtual void Present() = 0;
    // Whether the frame presented last is still shown as it was drawn, so that a frame with
    // the same picture need not be drawn again.
    virtual bool ShowsLastFrame() const { return true; }
};

}  // namespace Engine
