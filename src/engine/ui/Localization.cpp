/*
 * Forwards the static calls to the service of the current runtime, so the language and its tables
 * belong to one run and not to the process. Lookup goes there too, while the placeholders are
 * filled here, in one pass over the text found.
 */
#include "engine/ui/Localization.h"

#include "engine/ui/LocalizationService.h"

namespace Engine {
namespace {
LocalizationService& Service() {
    return Runtime::Current().Service<LocalizationService>();
}
}  // namespace

const std::string& Localization::CurrentLanguage() {
    return Service().language();
}

bool Localization::SetCurrentLanguage(const std::string& language) {
    return Service().SetLanguage(language);
}

std::string Localization::GetString(const std::string& key,
                                    const std::vector<std::string>& arguments) {
    return GetString(CurrentLanguage(), key, arguments);
}

std::string Localization::GetString(const std::string& language, const std::string& key,
                                    const std::vector<std::string>& arguments) {
    const std::string text = Service().Lookup(language, key);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            const std::size_t close = text.find('}', i);
            // At least one and at most three characters between the braces: "{}" stays as text,
            // and the number stays small enough for stoul.
            if (close != std::string::npos && close > i + 1 && close - i <= 4) {
                const std::string number = text.substr(i + 1, close - i - 1);
                if (number.find_first_not_of("0123456789") == std::string::npos) {
                    const std::size_t index = std::stoul(number);
                    // A number without an argument stays visible: with two arguments, "{2}" is
                    // copied as it is.
                    if (index < arguments.size()) {
                        out += arguments[index];
                        // Inserted text is not scanned again, so an argument may hold braces.
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace Engine
