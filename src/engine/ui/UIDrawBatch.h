#pragma once

#include <optional>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/fwd.h"
#include "engine/scene/Transform.h"

namespace Engine {

// What a canvas hands its graphics while it draws: quads given in the graphic's own units are
// placed in the world (or on the screen) by the graphic's transform, clipped to the masks
// around it, and sent to the draw context.
class UIDrawBatch {
public:
    // Texture coordinates of a quad: u from the left, v from the top of the texture.
    struct UV {
        float left = 0.0f;
        float bottom = 1.0f;
        float right = 1.0f;
        float top = 0.0f;
    };

    UIDrawBatch(DrawContext& context, float pixelsPerUnit)
        : context_(context), pixelsPerUnit_(pixelsPerUnit) {}

    // Screen pixels per canvas unit, for graphics that rasterise at the screen's resolution.
    float pixelsPerUnit() const { return pixelsPerUnit_; }

    void Begin(const Transform::Affine& toWorld, std::optional<Rect> worldClip) {
        toWorld_ = toWorld;
        clip_ = worldClip;
    }
    // Without a texture the quad is filled with the colour.
    void AddQuad(const Texture2D* texture, Rect local, UV uv, Color color);

private:
    DrawContext& context_;
    float pixelsPerUnit_;
    Transform::Affine toWorld_;
    std::optional<Rect> clip_;
};

}  // namespace Engine
