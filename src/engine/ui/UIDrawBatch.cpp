#include "engine/ui/UIDrawBatch.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawContext.h"

namespace Engine {

void UIDrawBatch::AddQuad(const Texture2D* texture, Rect local, UV uv, Color color) {
    if (!(local.width > 0.0f) || !(local.height > 0.0f) || !(color.a > 0.0f)) {
        return;
    }
    const Transform::Affine& m = toWorld_;
    // Rectangles that are not numbers (a layout of nonsense values) draw nothing.
    for (const float v :
         {local.x, local.y, local.width, local.height, m.a, m.b, m.c, m.d, m.tx, m.ty}) {
        if (!std::isfinite(v)) {
            return;
        }
    }
    if (clip_ && m.b == 0.0f && m.c == 0.0f) {
        // Unrotated: the quad stays axis-aligned in the world, so clipping is a rectangle cut
        // with the texture coordinates cut in proportion.
        float x0 = m.a * local.xMin() + m.tx;
        float x1 = m.a * local.xMax() + m.tx;
        float y0 = m.d * local.yMin() + m.ty;
        float y1 = m.d * local.yMax() + m.ty;
        float u0 = uv.left;
        float u1 = uv.right;
        float v0 = uv.bottom;
        float v1 = uv.top;
        if (x0 > x1) {
            std::swap(x0, x1);
            std::swap(u0, u1);
        }
        if (y0 > y1) {
            std::swap(y0, y1);
            std::swap(v0, v1);
        }
        const float cx0 = std::max(x0, clip_->xMin());
        const float cx1 = std::min(x1, clip_->xMax());
        const float cy0 = std::max(y0, clip_->yMin());
        const float cy1 = std::min(y1, clip_->yMax());
        if (cx0 >= cx1 || cy0 >= cy1) {
            return;
        }
        auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
        const float nu0 = lerp(u0, u1, (cx0 - x0) / (x1 - x0));
        const float nu1 = lerp(u0, u1, (cx1 - x0) / (x1 - x0));
        const float nv0 = lerp(v0, v1, (cy0 - y0) / (y1 - y0));
        const float nv1 = lerp(v0, v1, (cy1 - y0) / (y1 - y0));
        const DrawVertex quad[4] = {{{cx0, cy1}, color, {nu0, nv1}},
                                    {{cx1, cy1}, color, {nu1, nv1}},
                                    {{cx1, cy0}, color, {nu1, nv0}},
                                    {{cx0, cy0}, color, {nu0, nv0}}};
        static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
        context_.DrawTriangles(texture, quad, 4, kIndices, 6);
        return;
    }
    auto corner = [&](float x, float y) {
        const Vector3 p = m.Apply({x, y, 0.0f});
        return Vector2{p.x, p.y};
    };
    const DrawVertex quad[4] = {
        {corner(local.xMin(), local.yMax()), color, {uv.left, uv.top}},
        {corner(local.xMax(), local.yMax()), color, {uv.right, uv.top}},
        {corner(local.xMax(), local.yMin()), color, {uv.right, uv.bottom}},
        {corner(local.xMin(), local.yMin()), color, {uv.left, uv.bottom}},
    };
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    context_.DrawTriangles(texture, quad, 4, kIndices, 6);
}

}  // namespace Engine
