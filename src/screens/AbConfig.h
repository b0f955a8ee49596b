#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/RecordBuilder.h"

namespace Game {

// The asset-bundle configuration of the preload: the bundle of the sounds, the bundles to load
// at start in load order, and a list that is read with the record and used by nothing.
struct AbConfig {
    std::string audioAbName;
    std::vector<std::string> abNames;
    std::vector<std::string> cacheAbNames;

    // A configuration names a handful of bundles; one beyond these bounds is damaged.
    static constexpr std::size_t kMaxBytes = 64 * 1024;
    static constexpr std::size_t kMaxNames = 64;
    static constexpr std::size_t kMaxNameLength = 255;

    // The configuration of the text, or false and why: it must be JSON within the bounds above
    // and hold only bundle names (of a bounded length) where it holds names.
    static bool Read(std::string_view text, AbConfig& out, std::string& error);

    static void Reflect(Engine::RecordBuilder<AbConfig>& r) {
        r.Field("audioAbName", &AbConfig::audioAbName)
            .Field("abNames", &AbConfig::abNames)
            .Field("cacheAbNames", &AbConfig::cacheAbNames);
    }
};

}  // namespace Game
