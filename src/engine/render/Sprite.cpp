/*
 * Turns an image and its optional ".meta" JSON into a sprite: a checked rectangle of a texture
 * with a pivot, a border and a scale to world units. Decode starts from defaults that cover the
 * whole picture, lets the meta override them, shrinks the pixel values when the texture is a
 * placeholder, and hands them to Create, which does the range checks. Failures come back as null,
 * with a reason from Decode.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/render/Texture2D.h"

namespace Engine {
namespace {

// A missing key counts as success and leaves out as it was, so the caller's defaults stand. On a
// bad element the earlier ones are already written, so out must not be used after false.
bool ReadFloats(const nlohmann::json& meta, const char* key, float* out, std::size_t count,
                std::string& error) {
    const auto it = meta.find(key);
    if (it == meta.end()) {
        return true;
    }
    if (!it->is_array() || it->size() != count) {
        error = std::string(".meta: \"") + key + "\" must be a list of " + std::to_string(count) +
                " numbers";
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!(*it)[i].is_number()) {
            error = std::string(".meta: \"") + key + "\" must be a list of " +
                    std::to_string(count) + " numbers";
            return false;
        }
        out[i] = (*it)[i].get<float>();
    }
    return true;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Border border) {
    // The negated comparison also turns away a NaN pixelsPerUnit, which a plain <= 0 would let
    // through.
    if (!texture || rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
        rect.xMax() > static_cast<float>(texture->width()) ||
        rect.yMax() > static_cast<float>(texture->height()) || !(pixelsPerUnit > 0)) {
        return nullptr;
    }
    auto sprite = std::shared_ptr<Sprite>(new Sprite());
    sprite->texture_ = std::move(texture);
    sprite->rect_ = rect;
    sprite->pivot_ = pivot;
    sprite->pixelsPerUnit_ = pixelsPerUnit;
    sprite->border_ = border;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Decode(const AssetSource& source, std::string& error) {
    std::shared_ptr<Texture2D> texture =
        Texture2D::Decode(source.bytes, error, source.path.empty() ? source.name : source.path);
    if (!texture) {
        return nullptr;
    }
    float pivot[2] = {0.5f, 0.5f};
    float ppu = kDefaultPixelsPerUnit;
    float border[4] = {0, 0, 0, 0};
    // In the picture's pixels, which a placeholder holds fewer of.
    const float scale = texture->placeholderScale();
    // A texture 512 wide at scale 0.25 stands for a picture 2048 wide, so the default rect is in
    // the same units as one from the meta.
    float rect[4] = {0, 0, static_cast<float>(texture->width()) / scale,
                     static_cast<float>(texture->height()) / scale};
    const std::optional<std::string> metaText =
        source.companion ? source.companion(".meta") : std::nullopt;
    if (metaText) {
        // With exceptions off, malformed text gives a discarded value, which the object test below
        // also catches.
        const nlohmann::json meta = nlohmann::json::parse(*metaText, nullptr, false);
        if (!meta.is_object()) {
            error = ".meta is not a JSON object";
            return nullptr;
        }
        if (!ReadFloats(meta, "pivot", pivot, 2, error) ||
            !ReadFloats(meta, "border", border, 4, error) ||
            !ReadFloats(meta, "rect", rect, 4, error)) {
            return nullptr;
        }
        if (const auto it = meta.find("pixelsPerUnit"); it != meta.end()) {
            if (!it->is_number() || !(it->get<float>() > 0)) {
                error = ".meta: \"pixelsPerUnit\" must be a positive number";
                return nullptr;
            }
            ppu = it->get<float>();
        }
    }
    // A placeholder is the picture made smaller: what the meta says in the picture's pixels
    // shrinks with it, so the sprite keeps its size and place in the world.
    if (scale != 1.0f) {
        for (float& value : rect) {
            value *= scale;
        }
        for (float& value : border) {
            value *= scale;
        }
        // World size is pixels over ppu, so both must shrink alike: 2048 / 100 and 512 / 25 are
        // both 20.48 units.
        ppu *= scale;
        // Rounding can push a scaled rect past the edge or below one pixel. The origin is limited
        // first, leaving at least one pixel, so the upper bound of each clamp below is never under
        // 1.
        rect[0] = std::min(rect[0], static_cast<float>(texture->width() - 1));
        rect[1] = std::min(rect[1], static_cast<float>(texture->height() - 1));
        rect[2] = std::clamp(rect[2], 1.0f, static_cast<float>(texture->width()) - rect[0]);
        rect[3] = std::clamp(rect[3], 1.0f, static_cast<float>(texture->height()) - rect[1]);
    }
    // The texture is copied in rather than moved because the error message below still reads its
    // size.
    std::shared_ptr<Sprite> sprite =
        Create(texture, Rect(rect[0], rect[1], rect[2], rect[3]), {pivot[0], pivot[1]}, ppu,
               {border[0], border[1], border[2], border[3]});
    if (!sprite) {
        error = ".meta: \"rect\" must lie inside the " + std::to_string(texture->width()) + "x" +
                std::to_string(texture->height()) + " image";
        return nullptr;
    }
    sprite->SetName(source.name);
    return sprite;
}

Rect Sprite::localRect() const {
    const float w = rect_.width / pixelsPerUnit_;
    const float h = rect_.height / pixelsPerUnit_;
    // The pivot is a fraction of the rect and lands on the origin: 200x100 pixels at 100 per unit
    // with pivot (0.5, 0.5) give (-1, -0.5, 2, 1).
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

}  // namespace Engine
