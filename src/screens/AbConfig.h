#pragma once

#include <string>
#include <vector>

#include "engine/core/RecordBuilder.h"

namespace Game {

// The asset-bundle configuration of the preload: the bundle of the sounds, the bundles to load
// at start in load order, and a list that is read with the record and used by nothing.
struct AbConfig {
    std::string audioAbName;
    std::vector<std::string> abNames;
    std::vector<std::string> cacheAbNames;

    static void Reflect(Engine::RecordBuilder<AbConfig>& r) {
        r.Field("audioAbName", &AbConfig::audioAbName)
            .Field("abNames", &AbConfig::abNames)
            .Field("cacheAbNames", &AbConfig::cacheAbNames);
    }
};

}  // namespace Game
