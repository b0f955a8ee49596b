/*
 * Stacks a surface over the given pixels, a software renderer on it and a canvas on that; when a
 * step fails, the canvas stays null.
 */
#include "engine/backend/SoftwareTarget.h"

#include <SDL.h>

#include "engine/assets/ImageCodec.h"
#include "engine/core/Log.h"

namespace Engine {

SoftwareTarget::SoftwareTarget(std::uint32_t* pixels, int width, int height) {
    // SDL does not copy the pixels, so they must outlive this object; rows are width * 4 bytes,
    // without padding.
    surface_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4,
                                                  SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) {
        Log::Error(std::string("A software render target cannot be made: ") + SDL_GetError());
        return;
    }
    canvas_ = std::make_unique<SdlCanvas>(renderer_, width, height, false);
}

SoftwareTarget::~SoftwareTarget() {
    // Torn down in reverse order, since the canvas frees textures that belong to the renderer.
    canvas_.reset();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
}

void SoftwareTarget::Flush() {
    if (renderer_) {
        // SDL may queue draw calls; until they are flushed the pixels can lack the latest ones.
        SDL_RenderFlush(renderer_);
    }
}

bool SoftwareTarget::SavePng(const std::string& path, std::string& error) {
    Flush();
    if (!surface_) {
        error = "no surface";
        return false;
    }
    return ImageCodec::WritePng(path, surface_->pixels, surface_->w, surface_->h, surface_->pitch,
                                ImageCodec::Layout::ARGB8888, error);
}

}  // namespace Engine
