/*
 * Parses the configuration into a local record, checks its sizes and hands it over as the very
 * last step. On false, out therefore keeps what it held, and error gives the first reason met.
 */
#include "screens/AbConfig.h"

#include <fmt/format.h>

#include "engine/core/BoundedJson.h"
#include "engine/core/FieldCodec.h"

namespace Game {

bool AbConfig::Read(std::string_view text, AbConfig& out, std::string& error) {
    // An object of lists of names is two levels deep; unread keys may hold a little more.
    constexpr int kMaxDepth = 8;
    const std::optional<nlohmann::json> json =
        Engine::BoundedJson::Parse(text, {kMaxBytes, kMaxDepth, kMaxBytes / 2 + 1}, error);
    if (!json) {
        return false;
    }
    AbConfig read;
    Engine::FieldContext context;
    // Either a false result or a collected error refuses the text, so a partly read record does
    // not get through.
    if (!Engine::FieldCodec<AbConfig>::Read(*json, read, context) || !context.errors().empty()) {
        error = context.errors().empty() ? "unexpected value" : context.errors().front();
        return false;
    }
    // The keys are here for the error messages, so both lists can share one check.
    const std::pair<const char*, const std::vector<std::string>*> lists[] = {
        {"abNames", &read.abNames}, {"cacheAbNames", &read.cacheAbNames}};
    for (const auto& [key, names] : lists) {
        // Exactly 64 names pass; 65 are refused before their lengths are looked at.
        if (names->size() > kMaxNames) {
            error = fmt::format("{} lists {} bundles, more than {}", key, names->size(), kMaxNames);
            return false;
        }
        for (const std::string& name : *names) {
            // size() counts bytes, so a letter outside ASCII uses up more than one of the 255.
            if (name.size() > kMaxNameLength) {
                error = fmt::format("{} holds a name of {} characters, more than {}", key,
                                    name.size(), kMaxNameLength);
                return false;
            }
        }
    }
    if (read.audioAbName.size() > kMaxNameLength) {
        error = fmt::format("audioAbName is {} characters long, more than {}",
                            read.audioAbName.size(), kMaxNameLength);
        return false;
    }
    out = std::move(read);
    return true;
}

}  // namespace Game
