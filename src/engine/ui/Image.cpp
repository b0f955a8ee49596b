/*
 * Turns a sprite and a layout rectangle into one quad or a nine-slice for the canvas's batch. Emit
 * picks the form on each call from the current sprite, type and borders, so changing them needs no
 * rebuild step here. Positions are in canvas units while texture coordinates come from sprite
 * pixels, and UnitsPerPixel links the two.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawBatch.h"

namespace Engine {

ENGINE_DEFINE_COMPONENT(Image)

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite_)
        .Field("imageType", &Image::type)
        .Field("fillCenter", &Image::fillCenter)
        .Operation("SetNativeSize", &Image::SetNativeSize);
}

namespace {
// Canvas units per sprite pixel.
float UnitsPerPixel(const Sprite& sprite) {
    // A sprite with 200 pixels per unit gets 0.5, so 80 of its pixels span 40 canvas units.
    return Sprite::kDefaultPixelsPerUnit / sprite.pixelsPerUnit();
}
}  // namespace

void Image::SetNativeSize() {
    Handle<RectTransform> rt = rectTransform();
    if (!rt || !sprite_) {
        return;
    }
    const float k = UnitsPerPixel(*sprite_);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite_->rect().width * k);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite_->rect().height * k);
}

void Image::Emit(UIDrawBatch& batch) const {
    Handle<RectTransform> rt = rectTransform();
    if (!rt) {
        return;
    }
    const Rect area = rt->rect();
    const Color color = drawnColor();
    // A missing or destroyed sprite, or one without a texture, still draws a plain coloured quad.
    if (!sprite_ || sprite_->destroyed() || !sprite_->texture()) {
        batch.AddQuad(nullptr, area, {}, color);
        return;
    }
    const Texture2D& texture = *sprite_->texture();
    const float tw = static_cast<float>(texture.width());
    const float th = static_cast<float>(texture.height());
    const Rect px = sprite_->rect();
    auto u = [&](float x) { return x / tw; };
    // Flips the vertical axis: in a texture 64 high, y = 16 becomes 0.75.
    auto v = [&](float y) { return 1.0f - y / th; };
    const Sprite::Border border = sprite_->border();
    // With all four borders at zero there is nothing to keep unstretched, so a sliced image takes
    // the single-quad path.
    const bool sliced = type == Type::Sliced && (border.left > 0 || border.right > 0 ||
                                                 border.top > 0 || border.bottom > 0);
    if (!sliced) {
        batch.AddQuad(&texture, area, {u(px.xMin()), v(px.yMin()), u(px.xMax()), v(px.yMax())},
                      color);
        return;
    }
    // Border widths in canvas units, shrunk together when the rectangle is smaller than both.
    const float k = UnitsPerPixel(*sprite_);
    float left = border.left * k;
    float right = border.right * k;
    float bottom = border.bottom * k;
    float top = border.top * k;
    // Borders of 30 and 30 in a width of 40 are scaled by 40 / 60 to 20 each, leaving no middle.
    // Unscaled, the inner edges would cross. Each axis shrinks on its own.
    if (left + right > area.width && left + right > 0) {
        const float s = area.width / (left + right);
        left *= s;
        right *= s;
    }
    if (bottom + top > area.height && bottom + top > 0) {
        const float s = area.height / (bottom + top);
        bottom *= s;
        top *= s;
    }
    // The texture cuts use the unscaled pixel borders, so a shrunken corner still shows its whole
    // artwork, only squeezed.
    const UIDrawBatch::NineSlice slice{
        {area.xMin(), area.xMin() + left, area.xMax() - right, area.xMax()},
        {area.yMin(), area.yMin() + bottom, area.yMax() - top, area.yMax()},
        {u(px.xMin()), u(px.xMin() + border.left), u(px.xMax() - border.right), u(px.xMax())},
        {v(px.yMin()), v(px.yMin() + border.bottom), v(px.yMax() - border.top), v(px.yMax())}};
    batch.AddNineSlice(&texture, slice, color, fillCenter);
}

}  // namespace Engine
