/*
 * Reads each language's string table when it is first asked for and keeps the outcome, failures
 * included. Lookups and language switches share that cache. Enabled texts register here; a switch
 * checks the table, stores the language and then refreshes them, in this order because a refresh
 * reads the current language back.
 */
#include "engine/ui/LocalizationService.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/ui/Localization.h"
#include "engine/ui/LocalizedText.h"

namespace Engine {

LocalizationService::LocalizationService(Runtime&) : language_(Localization::kDefaultLanguage) {}

const LocalizationService::Table* LocalizationService::TableOf(const std::string& language) {
    auto it = tables_.find(language);
    if (it == tables_.end()) {
        std::optional<Table> table;
        // Language names are plain names; anything else names no table.
        const bool plain =
            !language.empty() && language.find_first_of("/\\.:") == std::string::npos;
        if (plain) {
            if (const auto asset = Resources::Load<TextAsset>("i18n/" + language)) {
                // Parsing without exceptions turns a syntax error into a value that is no object,
                // so it ends in the error branch below.
                const nlohmann::json j = nlohmann::json::parse(asset->text(), nullptr, false);
                if (j.is_object()) {
                    table.emplace();
                    for (const auto& [key, value] : j.items()) {
                        if (value.is_string()) {
                            (*table)[key] = value.get<std::string>();
                        } else {
                            Log::Error("i18n/" + language + ".json: the text of \"" + key +
                                       "\" is not a string");
                        }
                    }
                } else {
                    Log::Error("i18n/" + language + ".json is not a JSON object of texts");
                }
            }
        }
        // A failure is stored as an empty optional, so the file is not tried again and its error
        // is logged once. Later insertions into the map leave pointers to its tables valid.
        it = tables_.emplace(language, std::move(table)).first;
    }
    return it->second ? &*it->second : nullptr;
}

bool LocalizationService::SetLanguage(const std::string& language) {
    if (!TableOf(language)) {
        Log::Error("There is no string table for the language \"" + language +
                   "\"; the language stays " + language_);
        return false;
    }
    language_ = language;
    // A copy, so that an Add or Remove during a refresh cannot invalidate the loop.
    const auto snapshot = texts_;
    for (const Handle<LocalizedText>& t : snapshot) {
        if (t && t->isActiveAndEnabled()) {
            t->Refresh();
        }
    }
    return true;
}

std::string LocalizationService::Lookup(const std::string& language, const std::string& key) {
    if (const Table* table = TableOf(language)) {
        if (auto it = table->find(key); it != table->end()) {
            return it->second;
        }
    }
    // The line break keeps pairs apart that would otherwise join to the same string, such as "a"
    // with "bc" and "ab" with "c".
    if (reportedKeys_.insert(language + "\n" + key).second) {
        Log::Warning("The string table of " + language + " has no text for \"" + key + "\"");
    }
    return key;
}

void LocalizationService::Add(LocalizedText& text) {
    Handle<LocalizedText> h(&text);
    if (std::find(texts_.begin(), texts_.end(), h) == texts_.end()) {
        texts_.push_back(h);
    }
}

void LocalizationService::Remove(LocalizedText& text) {
    Handle<LocalizedText> h(&text);
    // Handles that have become empty are swept out along with this one.
    std::erase_if(texts_, [&](const Handle<LocalizedText>& t) { return !t || t == h; });
}

}  // namespace Engine
