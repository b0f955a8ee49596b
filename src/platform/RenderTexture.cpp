/*
 * Holds an image in memory that cameras can draw into, made directly or from a small JSON
 * description, and remembers which texture is the active one.
 */
#include "platform/RenderTexture.h"

#include <nlohmann/json.hpp>

namespace Engine {
namespace {
// Weak, so being active does not keep a texture alive; active() returns null once its last owner
// lets go.
std::weak_ptr<RenderTexture> activeTarget;
}

RenderTexture::RenderTexture(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0) {}

std::shared_ptr<RenderTexture> RenderTexture::Parse(const std::string& text, std::string& error) {
    // With exceptions turned off, malformed text gives a discarded value, which fails the object
    // test below like any other wrong shape.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        error = "expected {\"width\": W, \"height\": H}";
        return nullptr;
    }
    int size[2] = {0, 0};
    const char* keys[2] = {"width", "height"};
    for (int i = 0; i < 2; ++i) {
        const auto it = j.find(keys[i]);
        // Compared as long long before narrowing to int, so that 4294967297 is refused instead of
        // wrapping to 1.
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
