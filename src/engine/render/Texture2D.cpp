/*
 * Keeps pictures as RGBA bytes and puts off decoding a picture file until its pixels are needed.
 * Decode reads just the header, weighs the size against ImageBudget and returns either a texture
 * that holds the file's bytes or a small grey placeholder. Reading, writing and saving pixels go
 * through Decoded first, which turns those bytes into pixels once and then drops them. SetPixel
 * and ReadPixels leave version_ as it is, so a caller ends a batch of writes with Apply to have
 * renderers upload them.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include <fmt/core.h>

#include "engine/assets/ImageCodec.h"
#include "engine/core/Log.h"
#include "engine/render/ImageBudget.h"
#include "engine/render/RenderTexture.h"

namespace Engine {
namespace {

// Shared by both constructors; atomic, so textures made on different threads still get different
// ids.
std::atomic<std::uint64_t> nextTextureId{1};

// Clamps before scaling, so a channel outside 0..1 saturates instead of wrapping: 1.5 gives 255,
// and 0.5 gives 127.5, rounded to 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// A negative size becomes 0 and leaves pixels_ empty. The buffer size is computed from width_ and
// height_, so these must stay declared before pixels_. file_ stays empty, which tells Decoded to
// leave the pixels alone.
Texture2D::Texture2D(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0),
      id_(nextTextureId.fetch_add(1)) {}

// Gives back what Decode reserved; textures made by size and placeholders hold 0 and release
// nothing.
Texture2D::~Texture2D() {
    if (budgeted_ != 0) {
        ImageBudget::Release(budgeted_);
    }
}

std::shared_ptr<Texture2D> Texture2D::Decode(const std::string& bytes, std::string& error,
                                             const std::string& name) {
    const std::optional<ImageCodec::Size> size = ImageCodec::ReadSize(bytes, error);
    if (!size) {
        return nullptr;
    }
    // Widened to 64 bits before multiplying, since the product of two large header sizes can
    // overflow an int.
    const std::uint64_t pixels =
        static_cast<std::uint64_t>(size->width) * static_cast<std::uint64_t>(size->height);
    const std::uint64_t bytesDecoded = pixels * ImageBudget::kBytesPerPixel;
    const auto refuse = [&](const std::string& why) {
        Log::Error(fmt::format("{} ({} x {}) {}; a placeholder is shown instead", name, size->width,
                               size->height, why));
        return Placeholder(size->width, size->height);
    };
    if (pixels > ImageBudget::MaxPixelsPerImage()) {
        return refuse(fmt::format("has more than the {} pixels a picture may have on this screen",
                                  ImageBudget::MaxPixelsPerImage()));
    }
    // Reserved for the decoded size although no pixels exist yet, so the later decode is already
    // paid for. The limit per picture is tested first, so a picture refused there never takes a
    // share of the total.
    if (!ImageBudget::Reserve(bytesDecoded)) {
        return refuse(fmt::format("does not fit in the {} MiB that pictures may take together",
                                  ImageBudget::MaxTotalBytes() >> 20));
    }
    std::shared_ptr<Texture2D> texture(new Texture2D(size->width, size->height, bytes));
    texture->budgeted_ = bytesDecoded;
    return texture;
}

// The longer side becomes 16 and the other follows in proportion, but at least 1: 4000 x 1000
// gives 16 x 4 and a placeholderScale_ of 0.004.
std::shared_ptr<Texture2D> Texture2D::Placeholder(int width, int height) {
    // The picture's shape in at most 16 pixels a side.
    constexpr int kSide = 16;
    const float scale = static_cast<float>(kSide) / static_cast<float>(std::max(width, height));
    const int w = std::clamp(static_cast<int>(std::lround(width * scale)), 1, kSide);
    const int h = std::clamp(static_cast<int>(std::lround(height * scale)), 1, kSide);
    auto texture = std::make_shared<Texture2D>(w, h);
    texture->placeholderScale_ = static_cast<float>(w) / static_cast<float>(width);
    for (std::size_t i = 0; i < texture->pixels_.size(); i += 4) {
        texture->pixels_[i] = texture->pixels_[i + 1] = texture->pixels_[i + 2] = 128;
        texture->pixels_[i + 3] = 255;
    }
    return texture;
}

Texture2D::Texture2D(int width, int height, std::string file)
    : width_(width), height_(height), file_(std::move(file)), id_(nextTextureId.fetch_add(1)) {}

// Const because it just fills the mutable cache; threads that arrive during the decode wait in
// call_once until pixels_ is ready.
void Texture2D::Decoded() const {
    std::call_once(decodeOnce_, [this] {
        if (file_.empty()) {
            return;
        }
        std::string error;
        std::optional<ImageCodec::Image> image = ImageCodec::Decode(file_, error);
        // The other methods index pixels_ by width_ and height_, so an image of another size than
        // the header gave is turned down like a failed decode.
        if (image && image->width == width_ && image->height == height_) {
            pixels_ = std::move(image->rgba);
        } else {
            Log::Error("A picture of " + std::to_string(width_) + " x " + std::to_string(height_) +
                       " cannot be decoded (" + (image ? "its size changed" : error) +
                       "); it stays transparent");
            pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4,
                           0);
        }
        // Swapping with an empty string frees the memory, which clear() need not do. It happens
        // after a failure too, so there is no second attempt.
        std::string().swap(file_);
    });
}

Color Texture2D::GetPixel(int x, int y) const {
    Decoded();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return Color::Clear();
    }
    // Rows are stored top first, so y is flipped: in a 4 x 3 texture, (1, 0) lies in stored row 2,
    // at byte (2 * 4 + 1) * 4 = 36.
    const std::size_t i =
        (static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(width_) +
         static_cast<std::size_t>(x)) *
        4;
    return Color::FromBytes(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]);
}

void Texture2D::SetPixel(int x, int y, Color color) {
    Decoded();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    const std::size_t i =
        (static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(width_) +
         static_cast<std::size_t>(x)) *
        4;
    pixels_[i] = ToByte(color.r);
    pixels_[i + 1] = ToByte(color.g);
    pixels_[i + 2] = ToByte(color.b);
    pixels_[i + 3] = ToByte(color.a);
}

void Texture2D::ReadPixels(Rect source, int destX, int destY) {
    const std::shared_ptr<RenderTexture> target = RenderTexture::active();
    if (!target) {
        Log::Error("ReadPixels: no render target is active");
        return;
    }
    const int sx = static_cast<int>(std::floor(source.x));
    const int sy = static_cast<int>(std::floor(source.y));
    const int w = static_cast<int>(std::lround(source.width));
    const int h = static_cast<int>(std::lround(source.height));
    const std::vector<std::uint32_t>& src = target->pixels();
    // Must come before the writes: a texture made from a file has an empty pixels_ until then, and
    // a later decode would replace what was copied.
    Decoded();
    for (int y = 0; y < h; ++y) {
        const int fromY = sy + y;
        const int toY = destY + y;
        if (fromY < 0 || fromY >= target->height() || toY < 0 || toY >= height_) {
            continue;
        }
        for (int x = 0; x < w; ++x) {
            const int fromX = sx + x;
            const int toX = destX + x;
            if (fromX < 0 || fromX >= target->width() || toX < 0 || toX >= width_) {
                continue;
            }
            // Both images store their top row first, so each row is flipped with its own image's
            // height.
            const std::uint32_t p = src[static_cast<std::size_t>(target->height() - 1 - fromY) *
                                            static_cast<std::size_t>(target->width()) +
                                        static_cast<std::size_t>(fromX)];
            std::uint8_t* to = pixels_.data() + (static_cast<std::size_t>(height_ - 1 - toY) *
                                                     static_cast<std::size_t>(width_) +
                                                 static_cast<std::size_t>(toX)) *
                                                    4;
            // The target packs a pixel as alpha, red, green, blue from the high byte down:
            // 0x80FF4000 becomes 255, 64, 0, 128.
            to[0] = static_cast<std::uint8_t>(p >> 16);
            to[1] = static_cast<std::uint8_t>(p >> 8);
            to[2] = static_cast<std::uint8_t>(p);
            to[3] = static_cast<std::uint8_t>(p >> 24);
        }
    }
}

bool Texture2D::SavePng(const std::string& path, std::string& error) const {
    Decoded();
    return ImageCodec::WritePng(path, pixels_.data(), width_, height_, width_ * 4,
                                ImageCodec::Layout::RGBA32, error);
}

}  // namespace Engine
