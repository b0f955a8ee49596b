#pragma once

#include <stdexcept>
#include <string>

namespace ContentBuilder {

// A problem with the designer data: the file it is in and what is wrong. The builder stops at the
// first one and the build fails with its message.
class RecipeError : public std::runtime_error {
public:
    RecipeError(const std::string& file, const std::string& problem)
        : std::runtime_error(file + ": " + problem) {}
};

}  // namespace ContentBuilder
