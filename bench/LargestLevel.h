#pragma once

#include <cstddef>
#include <string>

namespace Bench {

// The shipped level with the most board cells, from the folder of generated level files.
struct LargestLevel {
    int number = 0;
    std::string text;
    std::size_t cells = 0;

    // Read (and named on standard error) once per process; number 0 when the folder holds no
    // level.
    static const LargestLevel& Get();
};

}  // namespace Bench
