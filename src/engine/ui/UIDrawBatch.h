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
    // The three columns and rows of a nine-sliced picture: their edges in the graphic's units
    // (left to right, bottom to top) and the texture coordinates at those edges.
    struct NineSlice {
        float xs[4] = {};
        float ys[4] = {};
        float us[4] = {};
        float vs[4] = {};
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
    // The nine parts (eight without the centre) as quads that share their edges exactly. On a
    // transform without rotation the edges are snapped to whole screen pixels first, so the
    // parts meet without a gap or an overlap at any position and scale, and no rasteriser's
    // rounding can open a seam between them.
    void AddNineSlice(const Texture2D* texture, const NineSlice& slice, Color color,
                      bool fillCenter);

private:
    // A quad between two corners in the graphic's units.
    void AddLocal(const Texture2D* texture, float x0, float y0, float x1, float y1, UV uv,
                  Color color);
    // An axis-aligned quad between two corners in world units, clipped.
    void AddWorld(const Texture2D* texture, float x0, float y0, float x1, float y1, UV uv,
                  Color color);
    // A world coordinate moved to the nearest edge between screen pixels.
    float SnapX(float worldX) const;
    float SnapY(float worldY) const;

    DrawContext& context_;
    float pixelsPerUnit_;
    Transform::Affine toWorld_;
    std::optional<Rect> clip_;
};

}  // namespace Engine
