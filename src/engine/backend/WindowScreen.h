#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/backend/fwd.h"
#include "engine/core/Vector2.h"
#include "engine/input/fwd.h"
#include "engine/render/ScreenOutput.h"

struct SDL_Renderer;
struct SDL_Window;

namespace Engine {

// The screen of a windowed run: a resizable, high-DPI aware window whose drawable area, in its
// own physical pixels, is the screen (Screen's size, safe area and density follow it). Every
// frame is drawn straight at that size by an accelerated renderer when there is one; nothing is
// scaled up or letterboxed.
class WindowScreen : public ScreenOutput {
public:
    // What the window's events of a frame asked for, besides the touches handed to input.
    struct Events {
        bool closed = false;
        bool background = false;  // minimised, hidden, or the system sent the app away
        bool foreground = false;  // shown again
        bool back = false;        // Escape, or Android's back key
    };

    struct Options {
        // The drawable area to ask for, in pixels; 0 x 0 opens a portrait window that fits
        // the desktop.
        int width = 0;
        int height = 0;
        // Whether the screen's density follows the display's (SDL's display DPI) or stays as
        // the run set it.
        bool displayDpi = true;
    };

    // Starts SDL's video for as long as the window lives; none, with the reason in error, when
    // no window can be opened.
    static std::unique_ptr<WindowScreen> Open(const Options& options, std::string& error);
    ~WindowScreen() override;

    bool NeedsFrame(bool) const override { return true; }
    RenderCanvas* BeginFrame() override;
    bool SavePng(const std::string& path, std::string& error) override;
    void Present() override;
    // Not once the window was uncovered, restored or resized since the last frame.
    bool ShowsLastFrame() const override { return !exposed_; }

    // Hands the window's pending events to input (the left mouse button is finger 0) and
    // follows its size.
    Events PollEvents(InputService& input);
    // Sleeps until an event arrives or the milliseconds have passed (a run in the background).
    void WaitForEvent(int milliseconds);
    // Asks for a drawable area of that many pixels (the window manager may refuse).
    void Resize(int width, int height);

    // A point of a window of that size (points from the top-left, SDL's mouse and touch
    // coordinates) as a screen position: the drawable's pixels from the bottom-left.
    static Vector2 ToScreen(Vector2 point, Vector2 windowSize, Vector2 drawableSize);

private:
    WindowScreen() = default;
    // Screen's size, safe area and density from the window as it is now.
    void FollowWindow();
    Vector2 ToScreen(Vector2 point) const;
    int TouchFinger(long long sdlFinger, bool allocate);
    void ForgetFingers();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
    Vector2 windowSize_;
    Vector2 drawableSize_;
    bool displayDpi_ = true;
    bool mouseDown_ = false;
    bool exposed_ = true;
    std::map<long long, int> fingers_;
};

}  // namespace Engine
