#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"

namespace Engine {

// An image in memory: RGBA, 8 bits a channel, straight alpha. Pixel coordinates count from the
// bottom-left corner (x right, y up); the rows are stored top row first, as image files hold
// them. Renderers upload a texture on first use and again after Apply().
class Texture2D : public std::enable_shared_from_this<Texture2D> {
public:
    // Transparent black pixels.
    Texture2D(int width, int height);

    // Decodes PNG (or any format SDL_image reads); null and the reason in error otherwise.
    static std::shared_ptr<Texture2D> Decode(const std::string& bytes, std::string& error);

    int width() const { return width_; }
    int height() const { return height_; }

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    // 4 bytes per pixel (r, g, b, a), top row first.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::vector<std::uint8_t>& mutablePixels() { return pixels_; }

    // Copies the rectangle source (pixels from the bottom-left) of the active render target into
    // this texture with its lower-left corner at (destX, destY). Parts outside either image are
    // left out; without an active target nothing is copied and the error is logged.
    void ReadPixels(Rect source, int destX, int destY);
    // Marks the pixels as changed, so renderers upload them again.
    void Apply() { ++version_; }

    // Writes the texture as a PNG file; false and the reason in error when it cannot.
    bool SavePng(const std::string& path, std::string& error) const;

    // Unique for the run; renderers key their uploaded copies by it.
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t id_;
    std::uint64_t version_ = 0;
};

}  // namespace Engine
