/*
 * Places quads given in a graphic's own units into the world and passes each one to the draw
 * context as two triangles. Begin sets the transform and clip that the later calls use, so it has
 * to run before a graphic adds its quads. AddQuad goes through AddLocal, which hands the work to
 * AddWorld when the transform only scales and moves. AddNineSlice works out shared, pixel-snapped
 * edges first and then feeds its parts into the same two paths.
 */
#include "engine/ui/UIDrawBatch.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"

namespace Engine {
namespace {

// Two triangles sharing the diagonal from corner 0 to corner 2. They rely on the corners being
// listed around the outline, as both quad arrays here do: top left, top right, bottom right,
// bottom left.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

bool AllFinite(std::initializer_list<float> values) {
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

}  // namespace

void UIDrawBatch::AddQuad(const Texture2D* texture, Rect local, UV uv, Color color) {
    // Written as negated comparisons so that a NaN size is turned away too, along with zero and
    // negative ones.
    if (!(local.width > 0.0f) || !(local.height > 0.0f)) {
        return;
    }
    AddLocal(texture, local.xMin(), local.yMin(), local.xMax(), local.yMax(), uv, color);
}

void UIDrawBatch::AddNineSlice(const Texture2D* texture, const NineSlice& slice, Color color,
                               bool fillCenter) {
    const Transform::Affine& m = toWorld_;
    // With b and c zero, world x depends on local x alone and world y on local y alone, so each
    // edge can be snapped as a single number.
    const bool axisAligned = m.b == 0.0f && m.c == 0.0f;
    // Edges in order, so that parts whose borders meet in the middle neither overlap nor
    // leave a gap once rounded.
    float xs[4];
    float ys[4];
    // A running maximum: edges 0, 60, 40, 100 become 0, 60, 60, 100, so the middle column vanishes
    // and the right one starts where the left one ends.
    for (int i = 0; i < 4; ++i) {
        xs[i] = i > 0 ? std::max(slice.xs[i], xs[i - 1]) : slice.xs[i];
        ys[i] = i > 0 ? std::max(slice.ys[i], ys[i - 1]) : slice.ys[i];
    }
    float wx[4];
    float wy[4];
    for (int i = 0; i < 4; ++i) {
        // Each edge is snapped once and reused by the parts on both sides of it. Without axis
        // alignment the edges stay in local units, and AddLocal transforms them later.
        wx[i] = axisAligned ? SnapX(m.a * xs[i] + m.tx) : xs[i];
        wy[i] = axisAligned ? SnapY(m.d * ys[i] + m.ty) : ys[i];
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Tests the unsnapped edges, so collapsed or NaN columns and rows are left out. A part
            // that only snapping reduces to nothing is dropped by AddWorld.
            if ((row == 1 && col == 1 && !fillCenter) || !(xs[col + 1] > xs[col]) ||
                !(ys[row + 1] > ys[row])) {
                continue;
            }
            const UV uv{slice.us[col], slice.vs[row], slice.us[col + 1], slice.vs[row + 1]};
            if (axisAligned) {
                AddWorld(texture, wx[col], wy[row], wx[col + 1], wy[row + 1], uv, color);
            } else {
                AddLocal(texture, wx[col], wy[row], wx[col + 1], wy[row + 1], uv, color);
            }
        }
    }
}

float UIDrawBatch::SnapX(float worldX) const {
    const Camera* camera = context_.camera();
    if (!camera) {
        // The overlay's world units are screen pixels.
        return std::round(worldX);
    }
    // Goes to screen space, rounds there and comes back, since a world unit under a camera need
    // not be one pixel.
    const Vector3 screen = camera->WorldToScreenPoint({worldX, 0.0f, 0.0f});
    return camera->ScreenToWorldPoint({std::round(screen.x), screen.y, 0.0f}).x;
}

float UIDrawBatch::SnapY(float worldY) const {
    const Camera* camera = context_.camera();
    if (!camera) {
        return std::round(worldY);
    }
    const Vector3 screen = camera->WorldToScreenPoint({0.0f, worldY, 0.0f});
    return camera->ScreenToWorldPoint({screen.x, std::round(screen.y), 0.0f}).y;
}

void UIDrawBatch::AddLocal(const Texture2D* texture, float x0, float y0, float x1, float y1, UV uv,
                           Color color) {
    if (!(color.a > 0.0f)) {
        return;
    }
    const Transform::Affine& m = toWorld_;
    // Rectangles that are not numbers (a layout of nonsense values) draw nothing.
    if (!AllFinite({x0, y0, x1, y1, m.a, m.b, m.c, m.d, m.tx, m.ty})) {
        return;
    }
    if (m.b == 0.0f && m.c == 0.0f) {
        AddWorld(texture, m.a * x0 + m.tx, m.d * y0 + m.ty, m.a * x1 + m.tx, m.d * y1 + m.ty, uv,
                 color);
        return;
    }
    auto corner = [&](float x, float y) {
        const Vector3 p = m.Apply({x, y, 0.0f});
        return Vector2{p.x, p.y};
    };
    const DrawVertex quad[4] = {
        {corner(x0, y1), color, {uv.left, uv.top}},
        {corner(x1, y1), color, {uv.right, uv.top}},
        {corner(x1, y0), color, {uv.right, uv.bottom}},
        {corner(x0, y0), color, {uv.left, uv.bottom}},
    };
    context_.DrawTriangles(texture, quad, 4, kQuadIndices, 6);
}

void UIDrawBatch::AddWorld(const Texture2D* texture, float x0, float y0, float x1, float y1, UV uv,
                           Color color) {
    if (!(color.a > 0.0f) || !AllFinite({x0, y0, x1, y1})) {
        return;
    }
    float u0 = uv.left;
    float u1 = uv.right;
    float v0 = uv.bottom;
    float v1 = uv.top;
    // A negative scale brings the corners in reversed. Swapping the texture coordinates along with
    // the positions shows the picture mirrored and keeps x0 and y0 the lower edges, as the
    // clipping below requires.
    if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(u0, u1);
    }
    if (y0 > y1) {
        std::swap(y0, y1);
        std::swap(v0, v1);
    }
    // Also keeps the divisions by the width and height below from dividing by zero.
    if (!(x1 > x0) || !(y1 > y0)) {
        return;
    }
    if (clip_) {
        // The quad stays axis-aligned in the world, so clipping is a rectangle cut with the
        // texture coordinates cut in proportion.
        const float cx0 = std::max(x0, clip_->xMin());
        const float cx1 = std::min(x1, clip_->xMax());
        const float cy0 = std::max(y0, clip_->yMin());
        const float cy1 = std::min(y1, clip_->yMax());
        if (cx0 >= cx1 || cy0 >= cy1) {
            return;
        }
        auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
        // For a quad from x 0 to 10 with u 0 to 1 and a clip starting at 5, the fraction is 0.5,
        // so the left edge moves to 5 and its u to 0.5. The new values are all computed before any
        // old one is overwritten, because each fraction needs the uncut edges.
        const float nu0 = lerp(u0, u1, (cx0 - x0) / (x1 - x0));
        const float nu1 = lerp(u0, u1, (cx1 - x0) / (x1 - x0));
        const float nv0 = lerp(v0, v1, (cy0 - y0) / (y1 - y0));
        const float nv1 = lerp(v0, v1, (cy1 - y0) / (y1 - y0));
        x0 = cx0;
        x1 = cx1;
        y0 = cy0;
        y1 = cy1;
        u0 = nu0;
        u1 = nu1;
        v0 = nv0;
        v1 = nv1;
    }
    const DrawVertex quad[4] = {{{x0, y1}, color, {u0, v1}},
                                {{x1, y1}, color, {u1, v1}},
                                {{x1, y0}, color, {u1, v0}},
                                {{x0, y0}, color, {u0, v0}}};
    context_.DrawTriangles(texture, quad, 4, kQuadIndices, 6);
}

}  // namespace Engine
