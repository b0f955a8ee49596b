#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Output.h"

namespace ContentBuilder {

// Sounds synthesised to 16-bit mono WAV from a sound recipe: a list of {"name", ...} objects,
// either "layers" (tones and noise bursts with pitch glides and envelopes, for effects) or
// "music" (chords and a melody on a beat grid, rendered so that the end runs into the start).
class Sound {
public:
    static OutputFiles Synthesise(const nlohmann::json& recipe, const std::string& recipeFile);
    static std::string Wav(const std::vector<float>& samples, int frequency);
};

}  // namespace ContentBuilder
