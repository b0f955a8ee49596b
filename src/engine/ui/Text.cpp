/*
 * Turns a string into a texture and places it as one quad in the label's rectangle. Picture
 * chooses the font, converts size and width from canvas units to pixels and asks TextRasterizer
 * for a new texture only when one of its inputs changed. Placed aligns that texture in the
 * rectangle, and DrawnRect, InkRect and Emit build on it, so measuring and drawing agree at the
 * same scale. The cache holds a single picture, so calls that alternate between pixel sizes render
 * again each time.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/UIDrawBatch.h"

namespace Engine {

ENGINE_DEFINE_COMPONENT(Text)

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text_)
        .Field("font", &Text::font_)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("horizontalOverflow", &Text::horizontalOverflow);
}

bool Text::HasCjk(const std::string& utf8) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int length = 1;
        char32_t cp = lead;
        // The lead byte gives the sequence's length and top bits, and each following byte adds six
        // more. E4 B8 AD starts as 4, becomes 0x138 and ends as 0x4E2D, which counts as CJK. A
        // stray continuation byte passes as a one-byte character below the ranges.
        if (lead >= 0xF0) {
            length = 4;
            cp = lead & 0x07;
        } else if (lead >= 0xE0) {
            length = 3;
            cp = lead & 0x0F;
        } else if (lead >= 0xC0) {
            length = 2;
            cp = lead & 0x1F;
        }
        // A sequence cut off by the end of the string ends the search, as decoding it would read
        // past the last byte.
        if (i + static_cast<std::size_t>(length) > utf8.size()) {
            return false;
        }
        for (int k = 1; k < length; ++k) {
            cp = (cp << 6) |
                 (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        i += static_cast<std::size_t>(length);
        if ((cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
            (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
            (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF)) {
            return true;
        }
    }
    return false;
}

std::shared_ptr<Font> Text::EffectiveFont() const {
    if (font_ && !font_->destroyed()) {
        return font_;
    }
    return Resources::Load<Font>(HasCjk(text_) ? kCjkFont : kLatinFont);
}

const Texture2D* Text::Picture(float pixelsPerUnit, float width) const {
    if (text_.empty()) {
        return nullptr;
    }
    const std::shared_ptr<Font> font = EffectiveFont();
    if (!font) {
        // Drawing can come here again and again, so the flag keeps the error to one line per
        // label.
        if (!missingFontReported_) {
            missingFontReported_ = true;
            Log::Error("The text of '" + name() +
                       "' has no font: " + (HasCjk(text_) ? kCjkFont : kLatinFont) +
                       " is not among the built-in resources");
        }
        return nullptr;
    }
    // Sizes beyond these are designer slips; they would make pictures of gigabytes.
    constexpr float kMaxPixelSize = 1024.0f;
    constexpr float kMaxWrap = 16384.0f;
    const float size = static_cast<float>(fontSize) * pixelsPerUnit;
    // A font size of 32 at 1.5 pixels per unit gives 48. A non-finite product falls to 1, the
    // smallest size Render accepts.
    const int pixelSize = static_cast<int>(
        std::lround(std::isfinite(size) ? std::clamp(size, 1.0f, kMaxPixelSize) : 1.0f));
    const float wrapWidth = width * pixelsPerUnit;
    // 0 turns off wrapping at a width, so only line breaks in the text itself start new lines. A
    // wrapping label gets at least 1, which keeps a very narrow rectangle from falling into that
    // case.
    const int wrap = horizontalOverflow == HorizontalWrapMode::Wrap
                         ? static_cast<int>(std::isfinite(wrapWidth)
                                                ? std::clamp(std::floor(wrapWidth), 1.0f, kMaxWrap)
                                                : kMaxWrap)
                         : 0;
    // The anchors run in rows of three, so the remainder is the column. The row plays no part in
    // the picture, and moving a label from upper to lower doesn't render it again.
    const int lineAlignment = static_cast<int>(alignment) % 3;
    Cache& c = cache_;
    // The key is stored whether or not rendering succeeds, so a null result is kept too and isn't
    // retried until an input changes.
    if (c.font != font.get() || c.pixelSize != pixelSize || c.wrapWidth != wrap ||
        c.lineAlignment != lineAlignment || c.text != text_) {
        c.font = font.get();
        // Holding the font keeps its address from being reused by another font, which the pointer
        // comparison above would take for the same one.
        c.keptFont = font;
        c.pixelSize = pixelSize;
        c.wrapWidth = wrap;
        c.lineAlignment = lineAlignment;
        c.text = text_;
        // Every text is bold, as the Latin face is: a face without a bold of its own (the CJK
        // one) is thickened.
        c.texture = Runtime::Current().Service<TextRasterizer>().Render(
            font, pixelSize, text_, wrap, static_cast<TextRasterizer::LineAlignment>(lineAlignment),
            true);
    }
    // The cache owns the picture, so the pointer holds only until a call with other inputs
    // replaces it.
    return c.texture.get();
}

Vector2 Text::RenderedSize(float pixelsPerUnit) const {
    Handle<RectTransform> rt = rectTransform();
    const float width = rt ? rt->rect().width : 0.0f;
    const Texture2D* picture = Picture(pixelsPerUnit, width);
    if (!picture) {
        return {};
    }
    return {static_cast<float>(picture->width()) / pixelsPerUnit,
            static_cast<float>(picture->height()) / pixelsPerUnit};
}

const Texture2D* Text::Placed(float pixelsPerUnit, Rect& area) const {
    Handle<RectTransform> rt = rectTransform();
    if (!rt) {
        return nullptr;
    }
    const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
    const Rect box = rt->rect();
    const Texture2D* picture = Picture(ppu, box.width);
    if (!picture) {
        return nullptr;
    }
    const float w = static_cast<float>(picture->width()) / ppu;
    const float h = static_cast<float>(picture->height()) / ppu;
    // Whole screen pixels keep the glyphs sharp.
    auto snap = [ppu](float v) { return std::round(v * ppu) / ppu; };
    const float x = snap(box.xMin() + (box.width - w) * HorizontalAlignment(alignment));
    // The free height is shared out from the top: a picture 40 high in a box 100 high, middle
    // aligned, leaves 30 above and below. A picture taller than its box has negative free height
    // and spills out by the same rule.
    const float y = snap(box.yMax() - h - (box.height - h) * VerticalAlignmentFromTop(alignment));
    area = Rect(x, y, w, h);
    return picture;
}

std::optional<Rect> Text::DrawnRect(float pixelsPerUnit) const {
    Rect area;
    if (!Placed(pixelsPerUnit, area)) {
        return std::nullopt;
    }
    return area;
}

std::optional<Rect> Text::InkRect(float pixelsPerUnit) const {
    Rect area;
    const Texture2D* picture = Placed(pixelsPerUnit, area);
    if (!picture) {
        return std::nullopt;
    }
    // The glyphs' edges fade out; pixels below a quarter of full cover count as background.
    constexpr std::uint8_t kInk = 64;
    const int w = picture->width();
    const int h = picture->height();
    const std::vector<std::uint8_t>& px = picture->pixels();
    int left = w, right = -1, top = h, bottom = -1;  // rows from the top
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            if (px[(static_cast<std::size_t>(row) * static_cast<std::size_t>(w) +
                    static_cast<std::size_t>(col)) *
                       4 +
                   3] >= kInk) {
                left = std::min(left, col);
                right = std::max(right, col);
                top = std::min(top, row);
                bottom = std::max(bottom, row);
            }
        }
    }
    // Still -1 when no pixel reached the threshold, as with text made only of spaces.
    if (right < 0) {
        return std::nullopt;
    }
    const float unitsPerPixel = area.width / static_cast<float>(w);
    // Rows count downwards while y grows upwards, hence the subtraction from yMax. At half a unit
    // per pixel, top 10 and bottom 29 give a rectangle from 5 to 15 units below the picture's
    // upper edge.
    return Rect(area.xMin() + static_cast<float>(left) * unitsPerPixel,
                area.yMax() - static_cast<float>(bottom + 1) * unitsPerPixel,
                static_cast<float>(right - left + 1) * unitsPerPixel,
                static_cast<float>(bottom - top + 1) * unitsPerPixel);
}

void Text::Emit(UIDrawBatch& batch) const {
    Rect area;
    if (const Texture2D* picture = Placed(batch.pixelsPerUnit(), area)) {
        batch.AddQuad(picture, area, {}, drawnColor());
    }
}

}  // namespace Engine
