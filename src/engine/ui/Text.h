#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/fwd.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/fwd.h"

namespace Engine {

// A label: UTF-8 text drawn with a TrueType font at a size in canvas units, in its colour,
// placed in the layout rectangle by its alignment and broken into lines at the rectangle's
// width (unless it overflows). Without a font of its own it draws with the built-in fonts:
// the CJK font for text with Chinese (or other CJK) characters, the Latin font otherwise. Text
// is bold: a face without a bold of its own (the CJK one) is thickened. The picture of the text is
// made once per change and reused every frame.
class Text : public Graphic {
    ENGINE_COMPONENT(Text, Graphic, "Engine.Text")

public:
    enum class HorizontalWrapMode { Wrap, Overflow };

    static constexpr const char* kLatinFont = "fonts/DejaVuSans-Bold";
    static constexpr const char* kCjkFont = "fonts/wqy-microhei";

    int fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const std::shared_ptr<Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<Font> font) { font_ = std::move(font); }

    // The font the text is drawn with: its own, else the built-in one that fits the text.
    std::shared_ptr<Font> EffectiveFont() const;
    // True when the UTF-8 text holds a CJK character (ideographs, kana, hangul, CJK
    // punctuation and full-width forms).
    static bool HasCjk(const std::string& utf8);

    // The size of the drawn text in canvas units at the given screen pixels per unit; zero for
    // nothing to draw.
    Vector2 RenderedSize(float pixelsPerUnit = 1.0f) const;
    // Where the picture of the text lies, in its rectangle's own units, at the given screen
    // pixels per unit; none for nothing to draw.
    std::optional<Rect> DrawnRect(float pixelsPerUnit) const;
    // The part of that picture the glyphs cover (their visible pixels); none for nothing drawn.
    std::optional<Rect> InkRect(float pixelsPerUnit) const;

    void Emit(UIDrawBatch& batch) const override;

    static void Reflect(TypeBuilder<Text>& t);

private:
    const Texture2D* Picture(float pixelsPerUnit, float width) const;
    // The picture for the rectangle and where it goes, or none.
    const Texture2D* Placed(float pixelsPerUnit, Rect& area) const;

    std::string text_;
    std::shared_ptr<Font> font_;

    struct Cache {
        const Font* font = nullptr;
        int pixelSize = 0;
        int wrapWidth = 0;
        int lineAlignment = 0;
        std::string text;
        std::shared_ptr<Font> keptFont;
        std::shared_ptr<Texture2D> texture;
    };
    mutable Cache cache_;
    mutable bool missingFontReported_ = false;
};

template <>
struct EnumNames<Text::HorizontalWrapMode> {
    static constexpr std::array<const char*, 2> names = {"Wrap", "Overflow"};
};

}  // namespace Engine
