#pragma once

#include "engine/render/RenderBackend.h"

namespace Engine {

// The render service's back end over SDL: the headless screen and render targets both draw
// with SDL's software renderer, so their pixels are the same on every machine.
class SdlRenderBackend : public RenderBackend {
public:
    std::unique_ptr<ScreenOutput> CreateHeadlessScreen() override;
    std::unique_ptr<RenderTarget> CreateTarget(std::uint32_t* pixels, int width,
                                               int height) override;
};

}  // namespace Engine
