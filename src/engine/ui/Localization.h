#pragma once

#include <string>
#include <vector>

namespace Engine {

// The localization package: string tables per language name ("English", "Chinese") in the
// built-in resources ("i18n/<language>.json", one JSON object of key to text), the current
// language of the run, and the operation that switches every localized text at once.
class Localization {
public:
    static constexpr const char* kDefaultLanguage = "English";

    static const std::string& CurrentLanguage();
    // Sets the current language and shows it at once in every enabled localized text (others
    // follow when they are enabled). False, after an error line, when the language has no
    // string table; the current language then stays.
    static bool SetCurrentLanguage(const std::string& language);

    // The key's text in the current language (or the given one), with {0}, {1}… replaced by
    // the arguments. A key the table lacks gives the key itself, after one warning line.
    static std::string GetString(const std::string& key,
                                 const std::vector<std::string>& arguments = {});
    static std::string GetString(const std::string& language, const std::string& key,
                                 const std::vector<std::string>& arguments);
};

}  // namespace Engine
