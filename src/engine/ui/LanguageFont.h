#pragma once

#include <memory>
#include <string>

#include "engine/scene/SceneFieldCodec.h"
#include "engine/ui/Font.h"

namespace Engine {

// The font a localized text uses in one language.
struct LanguageFont {
    std::string language;
    std::shared_ptr<Font> font;

    static void Reflect(RecordBuilder<LanguageFont>& r) {
        r.Field("language", &LanguageFont::language).Field("font", &LanguageFont::font);
    }
};

}  // namespace Engine
