/*
 * Builds zip archives and silent WAV files in memory from little-endian 16-bit and 32-bit writes.
 * An archive is one local header, name and data per entry, then the central directory, then the
 * end record. One pass over the entries fills the local parts and the directory as two strings,
 * which are joined at the end. A declared size or checksum replaces the true value in the headers
 * alone, never the data.
 */
#include "support/ZipBuilder.h"

#include <cmath>
#include <filesystem>
#include <fstream>

namespace Testing {
namespace {

void Put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}

void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v & 0xffff);
    // Low half first: 0x04034b50 comes out as the bytes 50 4b 03 04.
    Put16(out, v >> 16);
}

// A deflate stream of stored blocks: valid for every inflater, no compressor needed.
std::string StoredDeflate(const std::string& data) {
    std::string out;
    std::size_t at = 0;
    // The body runs at least once, so empty data still gives one final block of length 0.
    do {
        // A block's length field has 16 bits: 70000 bytes become blocks of 65535 and 4465.
        const std::size_t n = std::min<std::size_t>(data.size() - at, 65535);
        const bool last = at + n == data.size();
        out += static_cast<char>(last ? 1 : 0);
        Put16(out, static_cast<std::uint32_t>(n));
        // The format wants the length's complement after it: 5 is followed by 0xfffa.
        Put16(out, static_cast<std::uint32_t>(~n & 0xffff));
        out.append(data, at, n);
        at += n;
    } while (at < data.size());
    return out;
}

}  // namespace

std::uint32_t ZipBuilder::Crc32(const std::string& data) {
    std::uint32_t crc = 0xffffffffu;
    for (unsigned char c : data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) {
            // The subtraction gives all ones when the low bit is set and zero otherwise, which
            // applies the polynomial without a branch.
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

ZipBuilder& ZipBuilder::Add(std::string name, std::string data) {
    return Add(Entry{std::move(name), std::move(data)});
}

ZipBuilder& ZipBuilder::Add(Entry entry) {
    entries_.push_back(std::move(entry));
    return *this;
}

std::string ZipBuilder::Bytes() const {
    std::string out;
    std::string directory;
    for (const Entry& e : entries_) {
        const std::string stored = e.deflate ? StoredDeflate(e.data) : e.data;
        // Taken over the unpacked data even for a deflate entry, as the zip format requires.
        const std::uint32_t crc = e.crc.value_or(Crc32(e.data));
        const std::uint32_t size =
            e.declaredSize.value_or(static_cast<std::uint32_t>(e.data.size()));
        // Read before this entry is appended, so it is where the local header starts.
        const std::uint32_t offset = static_cast<std::uint32_t>(out.size());
        // Both kinds of header share this run of fields, so an overridden value appears in both
        // places.
        auto header = [&](std::string& h) {
            Put16(h, 20);                 // version needed
            Put16(h, 0);                  // flags
            Put16(h, e.deflate ? 8 : 0);  // method
            Put16(h, 0);                  // time
            Put16(h, 0x21);               // date
            Put32(h, crc);
            Put32(h, static_cast<std::uint32_t>(stored.size()));
            Put32(h, size);
            Put16(h, static_cast<std::uint32_t>(e.name.size()));
            Put16(h, 0);  // extra length
        };
        Put32(out, 0x04034b50);
        header(out);
        out += e.name;
        out += stored;

        Put32(directory, 0x02014b50);
        Put16(directory, 20);  // version made by
        header(directory);
        Put16(directory, 0);  // comment length
        Put16(directory, 0);  // disk
        Put16(directory, 0);  // internal attributes
        Put32(directory, 0);  // external attributes
        Put32(directory, offset);
        directory += e.name;
    }
    const std::uint32_t directoryOffset = static_cast<std::uint32_t>(out.size());
    out += directory;
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<std::uint32_t>(entries_.size()));
    Put16(out, static_cast<std::uint32_t>(entries_.size()));
    Put32(out, static_cast<std::uint32_t>(directory.size()));
    Put32(out, directoryOffset);
    Put16(out, 0);
    return out;
}

void ZipBuilder::WriteTo(const std::string& path) const {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << Bytes();
}

std::string MakeWav(double seconds, int frequency, int channels) {
    // Half a second at 8000 Hz mono is 4000 frames, so 8000 data bytes and a RIFF size of 8036.
    const auto frames = static_cast<std::uint32_t>(std::lround(seconds * frequency));
    const std::uint32_t dataBytes = frames * 2u * static_cast<std::uint32_t>(channels);
    std::string out = "RIFF";
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(channels));
    Put32(out, static_cast<std::uint32_t>(frequency));
    Put32(out, static_cast<std::uint32_t>(frequency * channels * 2));
    Put16(out, static_cast<std::uint32_t>(channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    out.append(dataBytes, '\0');
    return out;
}

}  // namespace Testing
