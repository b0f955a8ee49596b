#pragma once

#include <string>
#include <vector>

namespace ContentBuilder {

// Mono samples (-1..1) to an Ogg Vorbis file with libvorbis's encoder, for sounds long enough
// that a WAV file would be large (music). The same samples always give the same bytes.
class OggVorbis {
public:
    // quality from -0.1 (smallest) to 1 (best), as libvorbis takes it; throws std::runtime_error
    // when the encoder refuses the settings.
    static std::string Encode(const std::vector<float>& samples, int frequency, float quality);
};

}  // namespace ContentBuilder
