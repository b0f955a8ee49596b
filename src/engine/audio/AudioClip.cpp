/*
 * Reads a sound's format and length from its headers and keeps the encoded bytes untouched. Decode
 * moves the bytes into a new clip, picks the WAV or Ogg reader by the leading signature, and
 * returns the clip only if that reader succeeds. Both readers work on the stored data and fill in
 * channels, frequency, sample frames and seconds.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>

namespace Engine {
namespace {

// Assembles little-endian bytes one by one, so neither the machine's byte order nor alignment
// matters. These readers do not check bounds: the caller must know that the bytes exist.
std::uint32_t U32(const std::string& d, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(d.data() + at);
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t U16(const std::string& d, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(d.data() + at);
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint64_t U64(const std::string& d, std::size_t at) {
    return static_cast<std::uint64_t>(U32(d, at)) |
           (static_cast<std::uint64_t>(U32(d, at + 4)) << 32);
}

constexpr std::uint16_t kWavPcm = 1;
constexpr std::uint16_t kWavFloat = 3;
constexpr std::uint16_t kWavExtensible = 0xFFFE;
constexpr int kMaxChannels = 8;
constexpr std::uint32_t kMaxFrequency = 384000;

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Decode(const std::string& name, std::string data,
                                             std::string& error) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->data_ = std::move(data);
    clip->SetName(name);
    const std::string& d = clip->data_;
    bool ok = false;
    // The size is tested first, so that a short file falls through to the error. Bytes 4 to 7, the
    // RIFF size, are not looked at.
    if (d.size() >= 12 && d.compare(0, 4, "RIFF") == 0 && d.compare(8, 4, "WAVE") == 0) {
        clip->encoding_ = Encoding::Wav;
        ok = clip->ReadWav(error);
    } else if (d.size() >= 4 && d.compare(0, 4, "OggS") == 0) {
        clip->encoding_ = Encoding::OggVorbis;
        ok = clip->ReadOggVorbis(error);
    } else {
        error = "neither a WAV file nor an Ogg stream";
    }
    return ok ? clip : nullptr;
}

// Walks the chunks after the 12-byte RIFF header, skipping unknown ones, and stops at the first
// data chunk. The format chunk must come before it, because the frame size is needed to count
// samples.
bool AudioClip::ReadWav(std::string& error) {
    const std::string& d = data_;
    std::size_t at = 12;
    bool haveFormat = false;
    std::uint16_t blockAlign = 0;
    while (at + 8 <= d.size()) {
        const std::string id = d.substr(at, 4);
        const std::uint32_t size = U32(d, at + 4);
        const std::size_t body = at + 8;
        // The loop condition guarantees body <= d.size(), so the subtraction cannot wrap; adding
        // size to body instead could overflow where size_t has 32 bits.
        if (size > d.size() - body) {
            error = "the \"" + id + "\" chunk runs past the end of the file";
            return false;
        }
        if (id == "fmt ") {
            // The fields read below end at byte 16 of the chunk; the extensible sub-format needs
            // the longer size tested separately.
            if (size < 16) {
                error = "the format chunk is too short";
                return false;
            }
            std::uint16_t format = U16(d, body);
            if (format == kWavExtensible && size >= 40) {
                format = U16(d, body + 24);  // the sub-format's first two bytes
            }
            channels_ = U16(d, body + 2);
            const std::uint32_t rate = U32(d, body + 4);
            blockAlign = U16(d, body + 12);
            const std::uint16_t bits = U16(d, body + 14);
            const bool pcm =
                format == kWavPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool flt = format == kWavFloat && (bits == 32 || bits == 64);
            if (!pcm && !flt) {
                error = "only PCM and float WAV data can be played (format " +
                        std::to_string(format) + ", " + std::to_string(bits) + " bits)";
                return false;
            }
            // Stereo with 16 bits must give a block of 2 * 2 = 4 bytes. As channels and bits are
            // both nonzero here, this also keeps blockAlign from being zero in the division below.
            if (channels_ < 1 || channels_ > kMaxChannels || rate == 0 || rate > kMaxFrequency ||
                blockAlign != channels_ * (bits / 8)) {
                error = "the format chunk is inconsistent";
                return false;
            }
            frequency_ = static_cast<int>(rate);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                error = "the data chunk comes before the format chunk";
                return false;
            }
            // One block is one sample frame: 176400 bytes in blocks of 4 are 44100 frames, which
            // last one second at 44100 Hz.
            samples_ = size / blockAlign;
            length_ = static_cast<float>(static_cast<double>(samples_) / frequency_);
            return true;
        }
        // A chunk of 5 bytes is followed by one pad byte that its size does not count, so the next
        // begins 6 bytes after the body.
        at = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    error = haveFormat ? "there is no data chunk" : "there is no format chunk";
    return false;
}

// Reads the identification header of the first page and the sample position of the last page;
// together they give the length without decoding the stream.
bool AudioClip::ReadOggVorbis(std::string& error) {
    const std::string& d = data_;
    constexpr std::size_t kPageHeader = 27;
    if (d.size() < kPageHeader) {
        error = "the Ogg page header is cut off";
        return false;
    }
    const std::uint32_t serial = U32(d, 14);
    const std::size_t segments = static_cast<unsigned char>(d[26]);
    // The segment table, one byte per segment, lies between the fixed header and the first packet;
    // with one segment the packet starts at byte 28.
    const std::size_t packet = kPageHeader + segments;
    // The 16 bytes cover the fields read here, up to the end of the sample rate.
    if (d.size() < packet + 16 || d[packet] != 1 || d.compare(packet + 1, 6, "vorbis") != 0) {
        error = "not an Ogg Vorbis stream";
        return false;
    }
    channels_ = static_cast<unsigned char>(d[packet + 11]);
    const std::uint32_t rate = U32(d, packet + 12);
    if (channels_ < 1 || channels_ > kMaxChannels || rate == 0 || rate > kMaxFrequency) {
        error = "the Vorbis header is inconsistent";
        return false;
    }
    frequency_ = static_cast<int>(rate);
    // Searches backwards from the last place where a whole page header fits, so reads within the
    // header stay in bounds. The serial number must match the first page's, which passes over
    // other streams in the file.
    for (std::size_t at = d.size() - kPageHeader + 1; at-- > 0;) {
        if (d.compare(at, 4, "OggS") != 0 || U32(d, at + 14) != serial) {
            continue;
        }
        const std::uint64_t granule = U64(d, at + 6);
        if (granule == ~0ull) {
            continue;  // a page on which no packet ends
        }
        // For Vorbis the granule position counts sample frames: 96000 at 48000 Hz gives 2 seconds.
        samples_ = granule;
        length_ = static_cast<float>(static_cast<double>(samples_) / frequency_);
        return true;
    }
    error = "no Ogg page gives the stream's length";
    return false;
}

}  // namespace Engine
