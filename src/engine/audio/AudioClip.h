#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"

namespace Engine {

// A sound: the encoded file (WAV or Ogg Vorbis) as it came, with its format and length read from
// its headers. The mixer decodes the data when the clip is first played on a sound device.
class AudioClip : public Asset {
public:
    static constexpr const char* kAssetKind = "audio";

    enum class Encoding { Wav, OggVorbis };

    // Null (with the reason in error) when the bytes are neither a PCM WAV file nor an Ogg
    // Vorbis stream whose headers can be read.
    static std::shared_ptr<AudioClip> Decode(const std::string& name, std::string data,
                                             std::string& error);

    const char* kind() const override { return kAssetKind; }
    Encoding encoding() const { return encoding_; }
    // Seconds of sound.
    float length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Sample frames (one per channel set).
    std::uint64_t samples() const { return samples_; }
    const std::string& data() const { return data_; }

private:
    AudioClip() = default;
    bool ReadWav(std::string& error);
    bool ReadOggVorbis(std::string& error);

    std::string data_;
    Encoding encoding_ = Encoding::Wav;
    float length_ = 0.0f;
    int frequency_ = 0;
    int channels_ = 0;
    std::uint64_t samples_ = 0;
};

}  // namespace Engine
