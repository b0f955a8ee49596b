/*
 * Reads whole files into strings, resolving source-tree paths against FACETS_SOURCE_DIR first.
 */
#include "support/Files.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Testing {

std::string Files::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    std::ostringstream s;
    // An empty file sets the failbit of s, not an exception, and gives an empty string.
    s << in.rdbuf();
    return s.str();
}

std::string Files::Source(const std::filesystem::path& relative) {
    return Read(std::filesystem::path(FACETS_SOURCE_DIR) / relative);
}

}  // namespace Testing
