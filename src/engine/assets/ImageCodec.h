#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// Image files to pixels and back, through SDL_image: the one place of the engine that decodes
// or writes pictures (sprites, screenshots, textures saved for tests).
class ImageCodec {
public:
    enum class Layout { RGBA32, ARGB8888 };  // bytes r, g, b, a / 32-bit words 0xAARRGGBB

    struct Image {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;  // rows from the top, RGBA32
    };

    // PNG (or any format SDL_image reads); none and the reason in error otherwise.
    static std::optional<Image> Decode(const std::string& bytes, std::string& error);
    // Rows from the top, pitch bytes apart; false and the reason in error when it fails.
    static bool WritePng(const std::string& path, const void* pixels, int width, int height,
                         int pitch, Layout layout, std::string& error);
};

}  // namespace Engine
