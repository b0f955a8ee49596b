#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/fwd.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/fwd.h"

struct _TTF_Font;

namespace Engine {

// Turns text into pictures with SDL_ttf: white glyphs on transparent pixels, which a text
// tints with its colour. Keeps each font open per pixel size for the run.
class TextRasterizer : public RuntimeService {
public:
    enum class LineAlignment { Left, Center, Right };

    explicit TextRasterizer(Runtime& runtime);
    ~TextRasterizer() override;

    // The text (UTF-8; "\n" breaks lines) at the pixel size, broken into lines no wider than
    // wrapWidth pixels (0: only at line breaks), the lines aligned among themselves; with bold,
    // a face that is not bold itself has its glyphs thickened (a face that is, is drawn as it
    // is). None for an empty text, and for a font that cannot be opened (one error line per
    // font).
    std::shared_ptr<Texture2D> Render(const std::shared_ptr<Font>& font, int pixelSize,
                                      const std::string& text, int wrapWidth,
                                      LineAlignment alignment, bool bold = false);

private:
    _TTF_Font* Open(const std::shared_ptr<Font>& font, int pixelSize);

    struct OpenFont {
        std::shared_ptr<Font> font;  // the bytes SDL_ttf reads from
        _TTF_Font* handle = nullptr;
    };
    bool ready_ = false;
    std::map<std::pair<const Font*, int>, OpenFont> fonts_;
    // Fonts that would not open, kept so their addresses are not taken by others.
    std::map<const Font*, std::shared_ptr<Font>> failed_;
};

}  // namespace Engine
