#pragma once

#include <filesystem>
#include <string>

namespace Testing {

// Reading the files a test needs: fixtures of the source tree, built content, screenshots.
class Files {
public:
    Files() = delete;

    // The whole file as bytes; a file that cannot be read throws, so a missing fixture fails
    // the test with its path instead of passing an empty text on.
    static std::string Read(const std::filesystem::path& path);
    // A file of the source tree, by its path relative to the project's root.
    static std::string Source(const std::filesystem::path& relative);
};

}  // namespace Testing
