#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/fwd.h"

namespace Engine {

// The state behind Localization for one run: the current language, the string tables read so
// far, and the localized texts to tell about a change of language.
class LocalizationService : public RuntimeService {
public:
    using Table = std::map<std::string, std::string>;

    explicit LocalizationService(Runtime& runtime);

    const std::string& language() const { return language_; }
    bool SetLanguage(const std::string& language);
    // The language's table, read on first use; none when it is missing or unreadable.
    const Table* TableOf(const std::string& language);
    std::string Lookup(const std::string& language, const std::string& key);

    void Add(LocalizedText& text);
    void Remove(LocalizedText& text);

private:
    std::string language_;
    std::map<std::string, std::optional<Table>> tables_;
    std::set<std::string> reportedKeys_;
    std::vector<Handle<LocalizedText>> texts_;
};

}  // namespace Engine
