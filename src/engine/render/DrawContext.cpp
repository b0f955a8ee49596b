/*
 * Turns a sprite into a textured quad of two triangles and hands it to the virtual DrawTriangles,
 * so implementations of the context need no sprite handling of their own.
 */
#include "engine/render/DrawContext.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace Engine {

void DrawContext::DrawSprite(const Sprite& sprite, const Transform::Affine& toWorld, Color color) {
    const Texture2D& texture = *sprite.texture();
    const Rect local = sprite.localRect();
    const Rect pixels = sprite.rect();
    const float tw = static_cast<float>(texture.width());
    const float th = static_cast<float>(texture.height());
    const float u0 = pixels.x / tw;
    const float u1 = pixels.xMax() / tw;
    // The sprite's rectangle counts rows from the bottom of the texture but v runs from the top,
    // so both edges are flipped. With th = 64 and rows 16 to 32, vTop is 0.5 and vBottom 0.75.
    const float vTop = 1.0f - pixels.yMax() / th;
    const float vBottom = 1.0f - pixels.y / th;
    auto corner = [&](float x, float y) {
        const Vector3 p = toWorld.Apply({x, y, 0.0f});
        return Vector2{p.x, p.y};
    };
    const DrawVertex quad[4] = {
        {corner(local.xMin(), local.yMax()), color, {u0, vTop}},
        {corner(local.xMax(), local.yMax()), color, {u1, vTop}},
        {corner(local.xMax(), local.yMin()), color, {u1, vBottom}},
        {corner(local.xMin(), local.yMin()), color, {u0, vBottom}},
    };
    // Both triangles share the diagonal from corner 0 to corner 2.
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(&texture, quad, 4, kIndices, 6);
}

}  // namespace Engine
