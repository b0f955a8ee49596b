#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Output.h"

namespace ContentBuilder {

// Sounds synthesised from a sound recipe: a list of {"name", ...} objects, either "layers" (tones
// and noise bursts with pitch glides and envelopes, for effects) or "music" (chords and a melody
// on a beat grid, rendered so that the end runs into the start). Each is a 16-bit mono WAV file,
// or with "format": "ogg" an Ogg Vorbis file ("quality" from -0.1 to 1, 0.3 unless given).
class Sound {
public:
    static OutputFiles Synthesise(const nlohmann::json& recipe, const std::string& recipeFile);
    static std::string Wav(const std::vector<float>& samples, int frequency);
};

}  // namespace ContentBuilder
