/*
 * Renders UTF-8 text with SDL_ttf into RGBA textures. The constructor starts the library, and
 * after a failed start Render returns null. Render gets its font handle through Open, which keeps
 * one handle per font and pixel size until the destructor closes them, and then copies the drawn
 * surface into a new texture.
 */
#include "engine/ui/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"

namespace Engine {

TextRasterizer::TextRasterizer(Runtime&) {
    ready_ = TTF_Init() == 0;
    if (!ready_) {
        Log::Error(std::string("Text cannot be drawn: SDL_ttf does not start (") + TTF_GetError() +
                   ")");
    }
}

TextRasterizer::~TextRasterizer() {
    for (auto& [key, open] : fonts_) {
        if (open.handle) {
            // Fonts have to be closed before TTF_Quit, which shuts down the library they belong
            // to.
            TTF_CloseFont(open.handle);
        }
    }
    fonts_.clear();
    if (ready_) {
        TTF_Quit();
    }
}

TTF_Font* TextRasterizer::Open(const std::shared_ptr<Font>& font, int pixelSize) {
    const auto key = std::make_pair(font.get(), pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second.handle;
    }
    // One failure rules out the font at every size not yet open, so the error is logged once
    // rather than on each draw.
    if (failed_.count(font.get())) {
        return nullptr;
    }
    const std::string& bytes = font->data();
    // SDL reads straight from the font's bytes without copying them, so they must outlive the
    // handle. The 1 passed to TTF_OpenFontRW hands it the stream to close, even when opening
    // fails.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    TTF_Font* handle = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!handle) {
        failed_[font.get()] = font;
        Log::Error("The font " + font->name() + " cannot be opened: " + TTF_GetError());
        return nullptr;
    }
    fonts_[key] = {font, handle};
    return handle;
}

std::shared_ptr<Texture2D> TextRasterizer::Render(const std::shared_ptr<Font>& font, int pixelSize,
                                                  const std::string& text, int wrapWidth,
                                                  LineAlignment alignment, bool bold) {
    if (!ready_ || !font || text.empty() || pixelSize < 1) {
        return nullptr;
    }
    TTF_Font* handle = Open(font, pixelSize);
    if (!handle) {
        return nullptr;
    }
    // SDL_ttf thickens the outlines of a face that has no bold of its own, and only of such.
    if (const int style = bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
        TTF_GetFontStyle(handle) != style) {
        // The style stays on the shared handle between calls. It is set only when it differs,
        // because SDL_ttf drops its cached glyphs on a change.
        TTF_SetFontStyle(handle, style);
    }
    TTF_SetFontWrappedAlign(handle, alignment == LineAlignment::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                    : alignment == LineAlignment::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                                         : TTF_WRAPPED_ALIGN_RIGHT);
    // White keeps the label's colour out of the picture, so a recoloured label needs no new one.
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(
        handle, text.c_str(), white, static_cast<Uint32>(std::max(0, wrapWidth)));
    if (!drawn) {
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) {
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because a surface's pitch can exceed four bytes per pixel of width,
        // while the texture's rows are packed.
        std::memcpy(texture->mutablePixels().data() + row * static_cast<std::size_t>(y),
                    src + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(y), row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}

}  // namespace Engine
