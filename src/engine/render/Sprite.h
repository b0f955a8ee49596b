#pragma once

#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetSource.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/fwd.h"

namespace Engine {

// A picture to draw: a rectangle of a texture (pixels from the texture's bottom-left), a pivot
// (0..1 from the rectangle's bottom-left; the point that sits on the object's position) and the
// pixels per world unit. The border (left, bottom, right, top, in pixels) marks the parts that
// nine-slicing keeps unscaled.
class Sprite : public Asset {
public:
    static constexpr const char* kAssetKind = "sprite";
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    struct Border {
        float left, bottom, right, top;
        constexpr bool operator==(const Border&) const = default;
    };

    // Null when the texture is missing or the rectangle is empty or leaves the texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot,
                                          float pixelsPerUnit = kDefaultPixelsPerUnit,
                                          Border border = {});
    // A ".png" entry with its ".meta" companion: {"pivot": [x, y], "pixelsPerUnit": 100,
    // "border": [l, b, r, t], "rect": [x, y, w, h]}, every key optional (pivot (0.5, 0.5), 100,
    // no border, the whole texture). Null and the reason in error when either does not decode.
    static std::shared_ptr<Sprite> Decode(const AssetSource& source, std::string& error);

    const char* kind() const override { return kAssetKind; }
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Border border() const { return border_; }

    // The rectangle in the object's own units, the pivot at (0, 0).
    Rect localRect() const;

private:
    Sprite() = default;

    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
    Border border_{};
};

}  // namespace Engine
