#include "engine/assets/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>

namespace Engine {

std::optional<ImageCodec::Image> ImageCodec::Decode(const std::string& bytes, std::string& error) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "the image is too large";
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        error = std::string("not an image (") + IMG_GetError() + ")";
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = std::string("the image cannot be converted (") + SDL_GetError() + ")";
        return std::nullopt;
    }
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    image.rgba.resize(row * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.rgba.data() + row * static_cast<std::size_t>(y),
                    src + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(y), row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool ImageCodec::WritePng(const std::string& path, const void* pixels, int width, int height,
                          int pitch, Layout layout, std::string& error) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<void*>(pixels), width, height, 32, pitch,
        layout == Layout::RGBA32 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) {
        error = IMG_GetError();
    }
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace Engine
