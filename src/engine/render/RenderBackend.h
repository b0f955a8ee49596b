#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/fwd.h"

namespace Engine {

// What does the drawing for the render service: the screen a run starts with (pixels in memory,
// drawn only for screenshots) and targets over the pixels of render textures. The backend
// module installs SDL's when its types are registered; without one nothing is drawn.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual std::unique_ptr<ScreenOutput> CreateHeadlessScreen() = 0;
    // A target drawing into pixels, which hold width x height ARGB words and outlive it.
    virtual std::unique_ptr<RenderTarget> CreateTarget(std::uint32_t* pixels, int width,
                                                       int height) = 0;

    // The back end of every render service made from now on.
    static void Install(std::shared_ptr<RenderBackend> backend);
    static RenderBackend* Installed();
};

}  // namespace Engine
