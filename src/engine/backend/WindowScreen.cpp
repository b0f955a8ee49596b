#include "engine/backend/WindowScreen.h"

#include <SDL.h>

#include <algorithm>

#include "engine/assets/ImageCodec.h"
#include "engine/backend/Letterbox.h"
#include "engine/backend/SdlCanvas.h"
#include "engine/core/Screen.h"
#include "engine/input/InputService.h"

namespace Engine {

std::unique_ptr<WindowScreen> WindowScreen::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    auto screen = std::unique_ptr<WindowScreen>(new WindowScreen());
    SDL_DisplayMode mode;
    int height = Screen::height();
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0) {
        height = std::min(height, mode.h * 85 / 100);
    }
    const int width = std::max(1, height * Screen::width() / Screen::height());
    screen->window_ =
        SDL_CreateWindow("Facets", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!screen->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    // An accelerated renderer when the machine has one, else whatever SDL can offer.
    screen->renderer_ = SDL_CreateRenderer(screen->window_, -1,
                                           SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!screen->renderer_) {
        screen->renderer_ = SDL_CreateRenderer(screen->window_, -1, SDL_RENDERER_TARGETTEXTURE);
    }
    if (!screen->renderer_) {
        error = SDL_GetError();
        return nullptr;
    }
    return screen;
}

WindowScreen::~WindowScreen() {
    canvas_.reset();
    if (frame_) {
        SDL_DestroyTexture(frame_);
    }
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

RenderCanvas* WindowScreen::BeginFrame() {
    if (!frame_ || width_ != Screen::width() || height_ != Screen::height()) {
        canvas_.reset();
        if (frame_) {
            SDL_DestroyTexture(frame_);
        }
        width_ = Screen::width();
        height_ = Screen::height();
        frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   width_, height_);
        if (!frame_) {
            return nullptr;
        }
        SDL_SetTextureScaleMode(frame_, SDL_ScaleModeLinear);
        canvas_ = std::make_unique<SdlCanvas>(renderer_, width_, height_, true);
    }
    SDL_SetRenderTarget(renderer_, frame_);
    return canvas_.get();
}

bool WindowScreen::SavePng(const std::string& path, std::string& error) {
    if (!frame_) {
        error = "the screen has not been drawn";
        return false;
    }
    SDL_SetRenderTarget(renderer_, frame_);
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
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
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    int outW = 0;
    int outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    if (frame_) {
        const Rect area = Letterbox(outW, outH, width_, height_).area();
        const SDL_FRect dest = {area.x, area.y, area.width, area.height};
        SDL_RenderCopyF(renderer_, frame_, nullptr, &dest);
    }
    SDL_RenderPresent(renderer_);
}

Letterbox WindowScreen::CurrentLetterbox() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return Letterbox(w, h, Screen::width(), Screen::height());
}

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

bool WindowScreen::PollEvents(InputService& input) {
    bool open = true;
    const Letterbox box = CurrentLetterbox();
    int windowW = 0;
    int windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                    open = false;
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    input.CancelAll();
                    mouseDown_ = false;
                    fingers_.clear();
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT &&
                    event.button.which != SDL_TOUCH_MOUSEID) {
                    const Vector2 at{static_cast<float>(event.button.x),
                                     static_cast<float>(event.button.y)};
                    if (const auto p = box.ToScreen(at, true); p && !mouseDown_) {
                        mouseDown_ = true;
                        input.FingerDown(0, *p);
                    }
                }
                break;
            case SDL_MOUSEMOTION:
                if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID) {
                    const Vector2 at{static_cast<float>(event.motion.x),
                                     static_cast<float>(event.motion.y)};
                    input.FingerMove(0, *box.ToScreen(at, false));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && mouseDown_ &&
                    event.button.which != SDL_TOUCH_MOUSEID) {
                    const Vector2 at{static_cast<float>(event.button.x),
                                     static_cast<float>(event.button.y)};
                    mouseDown_ = false;
                    input.FingerUp(0, *box.ToScreen(at, false));
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const Vector2 at{event.tfinger.x * static_cast<float>(windowW),
                                 event.tfinger.y * static_cast<float>(windowH)};
                const long long sdlFinger = static_cast<long long>(event.tfinger.fingerId);
                if (event.type == SDL_FINGERDOWN) {
                    if (const auto p = box.ToScreen(at, true)) {
                        input.FingerDown(TouchFinger(sdlFinger, true), *p);
                    }
                    break;
                }
                const int id = TouchFinger(sdlFinger, false);
                if (id < 0) {
                    break;
                }
                if (event.type == SDL_FINGERMOTION) {
                    input.FingerMove(id, *box.ToScreen(at, false));
                } else {
                    input.FingerUp(id, *box.ToScreen(at, false));
                    fingers_.erase(sdlFinger);
                }
                break;
            }
            default:
                break;
        }
    }
    return open;
}

}  // namespace Engine
