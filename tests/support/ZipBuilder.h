#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Testing {

// Writes zip archives byte by byte, so tests can make both good bundles and broken or hostile
// ones (lying sizes, bad checksums, unsafe entry names, cut-off directories).
class ZipBuilder {
public:
    struct Entry {
        std::string name;
        std::string data;
        bool deflate = false;                       // deflate method with stored blocks
        std::optional<std::uint32_t> declaredSize;  // uncompressed size written in the headers
        std::optional<std::uint32_t> crc;           // checksum written in the headers
    };

    ZipBuilder& Add(std::string name, std::string data);
    ZipBuilder& Add(Entry entry);
    std::string Bytes() const;
    // Writes the archive to the path, making its folders.
    void WriteTo(const std::string& path) const;

    static std::uint32_t Crc32(const std::string& data);

private:
    std::vector<Entry> entries_;
};

// Short sound files for tests: 16-bit PCM WAV of the given length.
std::string MakeWav(double seconds, int frequency = 8000, int channels = 1);

}  // namespace Testing
