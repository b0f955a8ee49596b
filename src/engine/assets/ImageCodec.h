#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// PNG files to pixels and back, through libpng: the one place of the engine that decodes or
// writes pictures (sprites, screenshots, textures saved for tests). Every PNG (palette, grey,
// 16-bit, interlaced, with or without transparency) becomes 8-bit RGBA, as it is stored; gamma
// and colour-space chunks are not applied.
class ImageCodec {
public:
    enum class Layout { RGBA32, ARGB8888 };  // bytes r, g, b, a / 32-bit words 0xAARRGGBB

    // Wider or taller pictures are refused: nothing of the game comes near, and a small file
    // must not make the decoder take gigabytes.
    static constexpr int kMaxSide = 8192;

    struct Size {
        int width = 0;
        int height = 0;
    };
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;  // rows from the top, RGBA32
    };

    // None and the reason in error when the bytes are no PNG file, a damaged one or a too large
    // one.
    static std::optional<Image> Decode(const std::string& bytes, std::string& error);
    // The size from the file's header, which is checked, without inflating the pixels; none and
    // the reason in error when the file is no PNG or its header is damaged or too large.
    static std::optional<Size> ReadSize(const std::string& bytes, std::string& error);
    // Rows from the top, pitch bytes apart; false and the reason in error when it fails.
    static bool WritePng(const std::string& path, const void* pixels, int width, int height,
                         int pitch, Layout layout, std::string& error);
};

}  // namespace Engine
