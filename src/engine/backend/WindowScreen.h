#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/backend/fwd.h"
#include "engine/input/fwd.h"
#include "engine/render/ScreenOutput.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace Engine {

// The screen of a windowed run: a resizable window showing the design-sized frame letterboxed,
// drawn by an accelerated renderer when there is one. The frame is drawn into a design-sized
// target first, so screenshots have the design size whatever the window's.
class WindowScreen : public ScreenOutput {
public:
    // Starts SDL's video for as long as the window lives; none, with the reason in error, when
    // no window can be opened.
    static std::unique_ptr<WindowScreen> Open(std::string& error);
    ~WindowScreen() override;

    bool NeedsFrame(bool) const override { return true; }
    RenderCanvas* BeginFrame() override;
    bool SavePng(const std::string& path, std::string& error) override;
    void Present() override;

    // Hands the window's pending events to input (the left mouse button is finger 0); false
    // once the window has been closed.
    bool PollEvents(InputService& input);

private:
    WindowScreen() = default;
    Letterbox CurrentLetterbox() const;
    int TouchFinger(long long sdlFinger, bool allocate);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
    int width_ = 0;
    int height_ = 0;
    bool mouseDown_ = false;
    std::map<long long, int> fingers_;
};

}  // namespace Engine
