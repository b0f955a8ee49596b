#pragma once

#include <string>
#include <vector>

namespace Testing {

// Runs a program to its end and keeps what it printed.
struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments);

// build/facets of the build being tested.
std::string FacetsExecutable();
// build/facets-levels, the level tool.
std::string LevelsToolExecutable();

}  // namespace Testing
