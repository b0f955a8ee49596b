#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/SdlCanvas.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace Engine {

// Pixels in memory with SDL's software renderer drawing onto them: the headless screen and the
// render textures. Deterministic: the same frame gives the same pixels on every run.
class SoftwareTarget {
public:
    // Draws into pixels, which must hold width x height ARGB words and outlive the target.
    SoftwareTarget(std::uint32_t* pixels, int width, int height);
    ~SoftwareTarget();
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    bool ok() const { return canvas_ != nullptr; }
    SdlCanvas& canvas() { return *canvas_; }
    // Flushes what is drawn so far into the pixels.
    void Flush();
    bool SavePng(const std::string& path, std::string& error);

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
};

}  // namespace Engine
