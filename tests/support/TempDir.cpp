/*
 * Makes a uniquely named folder and deletes it in the destructor, ignoring errors there.
 */
#include "support/TempDir.h"

#include <unistd.h>
#include <atomic>
#include <fstream>
#include <random>

namespace Testing {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    // The process id separates test processes running side by side, the counter separates objects
    // within one process.
    path_ = std::filesystem::temp_directory_path() /
            ("facets-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
             std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Gives the owner back rights a test may have taken from the folder, without which it could
    // not be emptied.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::Write(const std::string& relative,
                                     const std::string& content) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << content;
    return file;
}

}  // namespace Testing
