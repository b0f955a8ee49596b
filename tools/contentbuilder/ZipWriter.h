#pragma once

#include <string>

#include "Output.h"

namespace ContentBuilder {

// Writes a bundle: a zip archive of the files, in their order, with fixed times so the same
// input gives the same archive. The file appears whole or not at all.
class ZipWriter {
public:
    static void Write(const std::string& path, const OutputFiles& files);
};

}  // namespace ContentBuilder
