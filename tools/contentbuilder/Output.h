#pragma once

#include <string>
#include <vector>

namespace ContentBuilder {

// One file of a bundle or of Resources/: its path there and its bytes.
struct OutputFile {
    std::string path;
    std::string bytes;
};

using OutputFiles = std::vector<OutputFile>;

}  // namespace ContentBuilder
