/*
 * Keeps a Text showing the translation of a key. Awake finds the Text, enabling registers with the
 * service and refreshes, and changes of key, arguments or language lead to Refresh as well.
 * Refresh reads the language once, for both the string and the font.
 */
#include "engine/ui/LocalizedText.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/ui/Localization.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Text.h"

namespace Engine {

ENGINE_DEFINE_COMPONENT(LocalizedText)

void LocalizedText::Reflect(TypeBuilder<LocalizedText>& t) {
    t.Field("key", &LocalizedText::key_)
        .Field("arguments", &LocalizedText::arguments_)
        .Field("fonts", &LocalizedText::fonts)
        .Operation("Refresh", &LocalizedText::Refresh);
}

void LocalizedText::Awake() {
    text_ = GetComponent<Text>();
    if (!text_) {
        Log::Error("The localized text on '" + name() + "' has no Text to show itself in");
    }
}

void LocalizedText::OnEnable() {
    Runtime::Current().Service<LocalizationService>().Add(*this);
    Refresh();
}

void LocalizedText::OnDisable() {
    // Looks for the service and does nothing when there is none to leave.
    if (auto* service = Runtime::Current().FindService<LocalizationService>()) {
        service->Remove(*this);
    }
}

void LocalizedText::SetKey(std::string key) {
    key_ = std::move(key);
    Refresh();
}

void LocalizedText::SetArguments(std::vector<std::string> arguments) {
    arguments_ = std::move(arguments);
    Refresh();
}

std::shared_ptr<Font> LocalizedText::FontFor(const std::string& language) const {
    // The first entry with this language and a font wins; an entry whose font is empty falls
    // through to the default.
    for (const LanguageFont& f : fonts) {
        if (f.language == language && f.font) {
            return f.font;
        }
    }
    return Resources::Load<Font>(language == "Chinese" ? Text::kCjkFont : Text::kLatinFont);
}

void LocalizedText::Refresh() {
    // A key set before Awake is only stored, and enabling shows it later. An empty key leaves the
    // Text's content as it is.
    if (!text_ || key_.empty()) {
        return;
    }
    const std::string& language = Localization::CurrentLanguage();
    text_->SetText(Localization::GetString(language, key_, arguments_));
    // Without a font the Text keeps the one it has.
    if (std::shared_ptr<Font> font = FontFor(language)) {
        text_->SetFont(font);
    }
}

}  // namespace Engine
