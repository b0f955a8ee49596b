#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"

namespace Engine {

// An offscreen image that a camera draws into instead of the screen (the camera's target). A
// designer asset: "NAME.rendertexture.json" holds {"width": 256, "height": 256}. After each
// frame's rendering its pixels hold what the camera drew; Texture2D::ReadPixels copies them out
// while the target is the active one.
class RenderTexture : public Asset {
public:
    static constexpr const char* kAssetKind = "rendertexture";
    static constexpr int kMaxSize = 4096;

    RenderTexture(int width, int height);
    // Null and the reason in error when the text is not such an object or a size is out of
    // 1..kMaxSize.
    static std::shared_ptr<RenderTexture> Parse(const std::string& text, std::string& error);

    const char* kind() const override { return kAssetKind; }
    int width() const { return width_; }
    int height() const { return height_; }
    // One 32-bit word per pixel (alpha, red, green, blue from the high byte down, the layout
    // the software renderer draws fastest), top row first.
    std::vector<std::uint32_t>& pixels() { return pixels_; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    // The colour at (x, y) from the bottom-left; clear outside.
    Color GetPixel(int x, int y) const;

    // The target that ReadPixels reads from; none by default.
    static std::shared_ptr<RenderTexture> active();
    static void SetActive(const std::shared_ptr<RenderTexture>& target);

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace Engine
