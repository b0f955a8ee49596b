/*
 * Appends lines to a file through a FileSystem whose calls return 0 or an errno value. AppendLine
 * opens the file if needed, notes its size, writes the line with its break in WriteAll, and on
 * failure cuts the file back to that size and closes it. The open descriptor and endsInsideALine_
 * carry over between appends, so the last byte is examined only on opening.
 */
#include "engine/core/AppendFile.h"

#include <cerrno>

namespace Engine {
namespace {

constexpr int kTries = 8;

// Repeats a call that was interrupted or would block, at once and for at most eight tries in all;
// the last error is then returned, so a lasting EAGAIN ends as a failure.
template <class Call>
int Tried(Call call) {
    int error = 0;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        error = call();
        if (error != EINTR && error != EAGAIN) {
            break;
        }
    }
    return error;
}

}  // namespace

AppendFile::AppendFile(std::string path, std::shared_ptr<FileSystem> fileSystem)
    : path_(std::move(path)), fs_(fileSystem ? std::move(fileSystem) : FileSystem::System()) {}

AppendFile::~AppendFile() {
    Close();
}

void AppendFile::Close() {
    if (fd_ >= 0) {
        fs_->Close(fd_);
        fd_ = -1;
    }
}

// fd_ is set only after every check has passed; until then fail closes the local descriptor.
int AppendFile::Open(std::string& problem) {
    if (fd_ >= 0) {
        return 0;
    }
    if (const int error = FileSystem::MakeFolders(*fs_, FileSystem::FolderOf(path_)); error != 0) {
        problem = "its folder cannot be made: " + FileSystem::Reason(error);
        return error;
    }
    int fd = -1;
    if (const int error = Tried([&] { return fs_->Open(path_, FileSystem::Mode::Append, fd); });
        error != 0) {
        problem =
            error == ELOOP ? "it is a link, and links are not followed" : FileSystem::Reason(error);
        return error;
    }
    const auto fail = [&](int error, std::string why) {
        fs_->Close(fd);
        problem = std::move(why);
        return error;
    };
    FileSystem::Status status;
    if (const int error = fs_->Stat(fd, status); error != 0) {
        return fail(error, FileSystem::Reason(error));
    }
    if (!status.regular) {
        return fail(EINVAL, "it is not a regular file");
    }
    endsInsideALine_ = false;
    if (status.size > 0) {
        char last = '\n';
        std::size_t n = 0;
        // Reads just the last byte: for a size of 10, the one at offset 9.
        if (const int error = Tried([&] { return fs_->ReadAt(fd, &last, 1, status.size - 1, n); });
            error != 0) {
            return fail(error, FileSystem::Reason(error));
        }
        endsInsideALine_ = n == 1 && last != '\n';
    }
    fd_ = fd;
    return 0;
}

int AppendFile::WriteAll(std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        std::size_t n = 0;
        const int error = Tried(
            [&] { return fs_->Write(fd_, bytes.data() + written, bytes.size() - written, n); });
        if (error != 0) {
            return error;
        }
        // No error and no progress could loop forever, so it counts as a failure.
        if (n == 0) {
            return EIO;
        }
        // After 4 of 10 bytes the next call gets the other 6.
        written += n;
    }
    return 0;
}

bool AppendFile::AppendLine(std::string_view line, std::string& problem) {
    if (Open(problem) != 0) {
        return false;
    }
    FileSystem::Status before;
    if (const int error = fs_->Stat(fd_, before); error != 0) {
        problem = FileSystem::Reason(error);
        Close();
        return false;
    }
    std::string bytes;
    // Two more for the line breaks before and after.
    bytes.reserve(line.size() + 2);
    if (endsInsideALine_) {
        bytes += '\n';
    }
    bytes.append(line);
    bytes += '\n';
    const int error = WriteAll(bytes);
    if (error == 0) {
        endsInsideALine_ = false;
        return true;
    }
    problem = FileSystem::Reason(error);
    // Whatever part of the line made it is taken back. Should that fail too, the file is opened
    // afresh by the next append, which then sees the cut line and starts on a new one.
    fs_->Truncate(fd_, before.size);
    Close();
    return false;
}

}  // namespace Engine
