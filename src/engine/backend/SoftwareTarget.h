#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/SdlCanvas.h"
#include "engine/render/RenderTarget.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace Engine {

// Pixels in memory with SDL's software renderer drawing onto them: the headless screen and the
// render textures. Deterministic: the same frame gives the same pixels on every run.
class SoftwareTarget : public RenderTarget {
public:
    // Draws into pixels, which must hold width x height ARGB words and outlive the target.
    SoftwareTarget(std::uint32_t* pixels, int width, int height);
    ~SoftwareTarget() override;
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    // None when the target could not be made.
    SdlCanvas* canvas() override { return canvas_.get(); }
    void Flush() override;
    bool SavePng(const std::string& path, std::string& error);

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
};

}  // namespace Engine
