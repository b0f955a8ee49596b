/*
 * Runs the game in an SDL window: opens it with a renderer, hands out a canvas for each frame,
 * presents it, and turns window, mouse and touch events into input. Two units meet here: SDL's
 * window and mouse sizes are in points, while the canvas and Screen work in drawable pixels, and
 * FollowWindow stores both sizes so ToScreen can convert between them. A frame goes through
 * BeginFrame, drawing on the returned canvas, then Present. PollEvents keeps the sizes, the finger
 * numbers and the exposed flag current between frames.
 */
#include "engine/backend/WindowScreen.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/assets/ImageCodec.h"
#include "engine/backend/SdlCanvas.h"
#include "engine/core/Screen.h"
#include "engine/input/InputService.h"

namespace Engine {

std::unique_ptr<WindowScreen> WindowScreen::Open(const Options& options, std::string& error) {
    // This comes before the object exists, so that each SDL_InitSubSystem that succeeded is
    // matched by the one SDL_QuitSubSystem in the destructor, also when a later step here returns
    // early.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // The constructor is private, which std::make_unique cannot reach.
    auto screen = std::unique_ptr<WindowScreen>(new WindowScreen());
    screen->displayDpi_ = options.displayDpi;
    int width = options.width;
    int height = options.height;
    if (width < 1 || height < 1) {
        // A portrait window of the design's shape that fits the desktop.
        height = Screen::kDesignHeight;
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0) {
            // At most 85 percent of the desktop's height: a desktop 1080 high allows 918.
            // Multiplying before dividing keeps the integer result from dropping to zero.
            height = std::min(height, mode.h * 85 / 100);
        }
        width = std::max(1, height * Screen::kDesignWidth / Screen::kDesignHeight);
    }
    screen->window_ =
        SDL_CreateWindow("Facets", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!screen->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    // An accelerated renderer when the machine has one, else whatever SDL can offer.
    screen->renderer_ = SDL_CreateRenderer(screen->window_, -1, SDL_RENDERER_ACCELERATED);
    // With no flags SDL may pick any driver it has, software included.
    if (!screen->renderer_) {
        screen->renderer_ = SDL_CreateRenderer(screen->window_, -1, 0);
    }
    if (!screen->renderer_) {
        error = SDL_GetError();
        return nullptr;
    }
    // This has to wait for the renderer, because Resize learns how many pixels a point holds by
    // comparing the renderer's output with the window's size.
    if (options.width > 0 && options.height > 0) {
        // The size was asked for in pixels: on a high-DPI display a point holds several.
        screen->Resize(options.width, options.height);
    }
    // Screen must know the real size before the first frame; without a requested size nothing
    // above has set it.
    screen->FollowWindow();
    return screen;
}

// The order matters: the canvas draws through the renderer and the renderer belongs to the window,
// so they go in that order, with SDL's video last. The null checks serve a window that Open gave
// up on halfway.
WindowScreen::~WindowScreen() {
    canvas_.reset();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowScreen::Resize(int width, int height) {
    int pointsW = 0;
    int pointsH = 0;
    int pixelsW = 0;
    int pixelsH = 0;
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    SDL_GetRendererOutputSize(renderer_, &pixelsW, &pixelsH);
    // Pixels per point, taken from the width and used for both axes. If 800 points hold 1600
    // pixels the ratio is 2, so a request for 1000 x 600 pixels sets a window of 500 x 300 points.
    // Without usable sizes a point counts as one pixel.
    const double ratio = pointsW > 0 && pixelsW > 0 ? static_cast<double>(pixelsW) / pointsW : 1.0;
    SDL_SetWindowSize(window_, std::max(1, static_cast<int>(std::lround(width / ratio))),
                      std::max(1, static_cast<int>(std::lround(height / ratio))));
    // Follows at once rather than at the next PollEvents; if the window manager settles on another
    // size later, the size event brings FollowWindow back.
    FollowWindow();
}

void WindowScreen::FollowWindow() {
    int pointsW = 0;
    int pointsH = 0;
    int pixelsW = 0;
    int pixelsH = 0;
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    SDL_GetRendererOutputSize(renderer_, &pixelsW, &pixelsH);
    // An empty window or drawable keeps the last good sizes, so neither Screen nor the point
    // conversion ever works with a zero from here.
    if (pointsW < 1 || pointsH < 1 || pixelsW < 1 || pixelsH < 1) {
        return;
    }
    windowSize_ = {static_cast<float>(pointsW), static_cast<float>(pointsH)};
    drawableSize_ = {static_cast<float>(pixelsW), static_cast<float>(pixelsH)};
    Screen::SetSize(pixelsW, pixelsH);

    // SDL 2 tells of no notches; what it gives is the display's usable part (without the bars
    // of the system), which covers a window only when the window fills the display.
    const double ratio = static_cast<double>(pixelsW) / pointsW;
    Screen::Insets insets;
    const int display = SDL_GetWindowDisplayIndex(window_);
    SDL_Rect bounds;
    SDL_Rect usable;
    // SDL's desktop fullscreen flag contains this bit too, so both kinds of fullscreen pass the
    // test.
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0 && display >= 0 &&
        SDL_GetDisplayBounds(display, &bounds) == 0 &&
        SDL_GetDisplayUsableBounds(display, &usable) == 0) {
        // Display bounds are in points and insets in pixels: a usable area starting 25 points
        // below the display's top gives a top inset of 50 at ratio 2. Negative differences become
        // 0.
        auto pixels = [ratio](int points) {
            return std::max(0, static_cast<int>(std::lround(points * ratio)));
        };
        insets.top = pixels(usable.y - bounds.y);
        insets.bottom = pixels(bounds.y + bounds.h - usable.y - usable.h);
        insets.left = pixels(usable.x - bounds.x);
        insets.right = pixels(bounds.x + bounds.w - usable.x - usable.w);
    }
    // Set outside fullscreen as well, so that leaving fullscreen replaces the insets measured
    // there with the default ones.
    Screen::SetSafeAreaInsets(insets);

    float dpi = 0.0f;
    // The value asked for is the diagonal density; when SDL cannot tell, Screen keeps the density
    // it had.
    if (displayDpi_ && display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 &&
        dpi > 0.0f) {
        Screen::SetDpi(dpi);
    }
}

// Asks the renderer for its size afresh each frame, so the canvas fits even if the size event has
// not been polled yet. Returns null when there is no area to draw on, and callers must then skip
// the frame.
RenderCanvas* WindowScreen::BeginFrame() {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w < 1 || h < 1) {
        return nullptr;
    }
    if (!canvas_ || canvas_->width() != w || canvas_->height() != h) {
        canvas_ = std::make_unique<SdlCanvas>(renderer_, w, h, true);
    }
    // Drawing into a texture may have left the renderer pointed there; null points it back at the
    // window.
    SDL_SetRenderTarget(renderer_, nullptr);
    return canvas_.get();
}

// Reads the pixels back from the renderer, so it belongs after drawing and before Present: SDL
// does not promise what the back buffer holds once it has been presented.
bool WindowScreen::SavePng(const std::string& path, std::string& error) {
    if (!canvas_) {
        error = "the screen has not been drawn";
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, canvas_->width(), canvas_->height(), 32,
                                                       SDL_PIXELFORMAT_RGBA32);
    // A surface that could not be made skips the read, and SDL_GetError then gives the reason for
    // whichever of the two calls failed.
    bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                           shot->pitch) == 0;
    if (!ok) {
        error = SDL_GetError();
    } else {
        ok = ImageCodec::WritePng(path, shot->pixels, shot->w, shot->h, shot->pitch,
                                  ImageCodec::Layout::RGBA32, error);
    }
    if (shot) {
        SDL_FreeSurface(shot);
    }
    return ok;
}

void WindowScreen::Present() {
    SDL_RenderPresent(renderer_);
    exposed_ = false;
}

// Scales points to pixels and flips the y axis. In an 800 x 600 window with a 1600 x 1200
// drawable, the point (100, 50) becomes (200, 1100). A window size of zero scales by 1 instead of
// dividing by it.
Vector2 WindowScreen::ToScreen(Vector2 point, Vector2 windowSize, Vector2 drawableSize) {
    const float sx = windowSize.x > 0.0f ? drawableSize.x / windowSize.x : 1.0f;
    const float sy = windowSize.y > 0.0f ? drawableSize.y / windowSize.y : 1.0f;
    return {point.x * sx, drawableSize.y - point.y * sy};
}

Vector2 WindowScreen::ToScreen(Vector2 point) const {
    return ToScreen(point, windowSize_, drawableSize_);
}

// Maps SDL's arbitrary finger ids to small numbers. Only a finger going down allocates one; moves
// and releases pass false and get -1 for a finger that is not held. With the mouse down and a
// touch holding 1, the next touch gets 2.
int WindowScreen::TouchFinger(long long sdlFinger, bool allocate) {
    const auto it = fingers_.find(sdlFinger);
    if (it != fingers_.end() || !allocate) {
        return it == fingers_.end() ? -1 : it->second;
    }
    // The smallest number no finger (nor the mouse, finger 0) holds now.
    std::set<int> used;
    for (const auto& [sdl, id] : fingers_) {
        used.insert(id);
    }
    if (mouseDown_) {
        used.insert(0);
    }
    int id = 0;
    while (used.count(id)) {
        ++id;
    }
    fingers_[sdlFinger] = id;
    return id;
}

// Later moves and releases of whatever was held are then ignored, until a new press or touch
// begins.
void WindowScreen::ForgetFingers() {
    mouseDown_ = false;
    fingers_.clear();
}

void WindowScreen::WaitForEvent(int milliseconds) {
    // The null event leaves what arrived in the queue, for PollEvents to handle.
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

// Drains the whole queue into one set of flags. Background and foreground can both be set by one
// call, and the result does not tell which came last.
WindowScreen::Events WindowScreen::PollEvents(InputService& input) {
    Events out;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                out.closed = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                out.background = true;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                out.foreground = true;
                break;
            case SDL_KEYDOWN:
                // Key repeats are skipped, so holding the key asks to go back once.
                if (!event.key.repeat &&
                    (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
                    out.back = true;
                }
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        out.closed = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        input.CancelAll();
                        ForgetFingers();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        out.background = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        out.foreground = true;
                        exposed_ = true;
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        exposed_ = true;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        exposed_ = true;
                        // The run hears the new screen at its next frame and cancels the
                        // touches then; the window forgets its fingers now.
                        ForgetFingers();
                        // Done inside the loop, so that events later in the same queue are
                        // converted with the new size.
                        FollowWindow();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL also makes mouse events out of touches. They are left out here, since the
                // same touch arrives as a finger event and would count twice.
                if (event.button.button == SDL_BUTTON_LEFT &&
                    event.button.which != SDL_TOUCH_MOUSEID && !mouseDown_) {
                    mouseDown_ = true;
                    input.FingerDown(0, ToScreen({static_cast<float>(event.button.x),
                                                  static_cast<float>(event.button.y)}));
                }
                break;
            case SDL_MOUSEMOTION:
                if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID) {
                    input.FingerMove(0, ToScreen({static_cast<float>(event.motion.x),
                                                  static_cast<float>(event.motion.y)}));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && mouseDown_ &&
                    event.button.which != SDL_TOUCH_MOUSEID) {
                    mouseDown_ = false;
                    input.FingerUp(0, ToScreen({static_cast<float>(event.button.x),
                                                static_cast<float>(event.button.y)}));
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Touch positions are fractions of the window.
                const Vector2 at{event.tfinger.x * windowSize_.x, event.tfinger.y * windowSize_.y};
                const long long sdlFinger = static_cast<long long>(event.tfinger.fingerId);
                if (event.type == SDL_FINGERDOWN) {
                    input.FingerDown(TouchFinger(sdlFinger, true), ToScreen(at));
                    break;
                }
                const int id = TouchFinger(sdlFinger, false);
                if (id < 0) {
                    break;
                }
                if (event.type == SDL_FINGERMOTION) {
                    input.FingerMove(id, ToScreen(at));
                } else {
                    input.FingerUp(id, ToScreen(at));
                    // Released only after input has heard the finger go up; from here on a new
                    // touch may take the number.
                    fingers_.erase(sdlFinger);
                }
                break;
            }
            default:
                break;
        }
    }
    return out;
}

}  // namespace Engine
