/*
 * Holds an image as 32-bit words that cameras fill and scripts read back. Parse checks the asset
 * text before the constructor allocates width times height words. The active target is one value
 * shared by the whole process.
 */
#include "engine/render/RenderTexture.h"

#include <nlohmann/json.hpp>

namespace Engine {
namespace {
// Weak, so being active does not keep a texture alive: once its last owner lets go, active()
// returns null.
std::weak_ptr<RenderTexture> activeTarget;
}

RenderTexture::RenderTexture(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {}

// Rows are stored top first while y counts up from the bottom, so y is flipped: in a 4 x 3 image,
// (1, 0) reads word (3 - 1 - 0) * 4 + 1 = 9.
Color RenderTexture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return Color::Clear();
    }
    const std::uint32_t p =
        pixels_[static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(x)];
    return Color::FromBytes(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                            static_cast<int>(p & 0xFF), static_cast<int>(p >> 24));
}

std::shared_ptr<RenderTexture> RenderTexture::Parse(const std::string& text, std::string& error) {
    // With exceptions off, broken text gives a discarded value, which the object check below
    // refuses.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        error = "expected {\"width\": W, \"height\": H}";
        return nullptr;
    }
    int size[2] = {0, 0};
    const char* keys[2] = {"width", "height"};
    for (int i = 0; i < 2; ++i) {
        const auto it = j.find(keys[i]);
        // The range is checked as long long, so 5000000000 is refused rather than narrowed to int
        // first.
        if (it == j.end() || !it->is_number_integer() || it->get<long long>() < 1 ||
            it->get<long long>() > kMaxSize) {
            error = std::string("\"") + keys[i] + "\" must be a whole number from 1 to " +
                    std::to_string(kMaxSize);
            return nullptr;
        }
        size[i] = it->get<int>();
    }
    for (const auto& [key, value] : j.items()) {
        if (key != "width" && key != "height") {
            error = "unknown key \"" + key + "\"";
            return nullptr;
        }
    }
    return std::make_shared<RenderTexture>(size[0], size[1]);
}

std::shared_ptr<RenderTexture> RenderTexture::active() {
    return activeTarget.lock();
}

void RenderTexture::SetActive(const std::shared_ptr<RenderTexture>& target) {
    activeTarget = target;
}

}  // namespace Engine
