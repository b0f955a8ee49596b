#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"

namespace Engine {

// An image in memory: RGBA, 8 bits a channel, straight alpha. Pixel coordinates count from the
// bottom-left corner (x right, y up); the rows are stored top row first, as image files hold
// them. Renderers upload a texture on first use and again after Apply().
//
// A texture made from a file keeps the file and decodes it the first time its pixels are wanted
// (drawn, read or written): a picture that is loaded but never shown costs its header only.
class Texture2D : public std::enable_shared_from_this<Texture2D> {
public:
    // Transparent black pixels.
    Texture2D(int width, int height);

    // A PNG file, its header checked now and its pixels decoded when first needed (data that
    // does not decode then is logged once and leaves the pixels transparent); null and the
    // reason in error when the file is no PNG or its header is damaged. A picture larger than
    // the ImageBudget allows is one error line naming the file and a placeholder: a small grey
    // texture of the same shape, whose placeholderScale() says how much smaller it is.
    static std::shared_ptr<Texture2D> Decode(const std::string& bytes, std::string& error,
                                             const std::string& name = "a picture");
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    // 4 bytes per pixel (r, g, b, a), top row first.
    const std::vector<std::uint8_t>& pixels() const {
        Decoded();
        return pixels_;
    }
    std::vector<std::uint8_t>& mutablePixels() {
        Decoded();
        return pixels_;
    }

    // Copies the rectangle source (pixels from the bottom-left) of the active render target into
    // this texture with its lower-left corner at (destX, destY). Parts outside either image are
    // left out; without an active target nothing is copied and the error is logged.
    void ReadPixels(Rect source, int destX, int destY);
    // Marks the pixels as changed, so renderers upload them again.
    void Apply() { ++version_; }

    // Writes the texture as a PNG file; false and the reason in error when it cannot.
    bool SavePng(const std::string& path, std::string& error) const;

    // 1 for a texture that holds its picture; for a placeholder, its size over the picture's.
    float placeholderScale() const { return placeholderScale_; }

    // Unique for the run; renderers key their uploaded copies by it.
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }

private:
    // A texture of that size whose pixels the file holds.
    Texture2D(int width, int height, std::string file);
    // Decodes the file, once, on the first call from any thread.
    void Decoded() const;

    // A grey stand-in for a picture of that size that may not be decoded.
    static std::shared_ptr<Texture2D> Placeholder(int width, int height);

    int width_;
    int height_;
    // What this texture holds of the ImageBudget.
    std::uint64_t budgeted_ = 0;
    float placeholderScale_ = 1.0f;
    mutable std::once_flag decodeOnce_;
    mutable std::string file_;
    mutable std::vector<std::uint8_t> pixels_;
    std::uint64_t id_;
    std::uint64_t version_ = 0;
};

}  // namespace Engine
