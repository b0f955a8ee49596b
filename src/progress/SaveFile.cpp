#include "progress/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fmt/core.h>

#include "engine/core/Log.h"
#include "engine/core/PersistentStorage.h"

namespace Game {
namespace {

std::string Reason(int error) {
    return std::generic_category().message(error);
}

// A problem text can quote the file's content; a log line quotes only its start.
std::string Shorten(const std::string& text) {
    constexpr std::size_t kLimit = 160;
    return text.size() <= kLimit ? text : text.substr(0, kLimit) + "...";
}

const char* StepText(SaveFile::Step step) {
    switch (step) {
        case SaveFile::Step::CreateTemp:
            return "creating the temporary file";
        case SaveFile::Step::WriteTemp:
            return "writing the temporary file";
        case SaveFile::Step::FlushTemp:
            return "flushing the temporary file";
        case SaveFile::Step::CloseTemp:
            return "closing the temporary file";
        case SaveFile::Step::Rename:
            return "replacing the save file";
        case SaveFile::Step::FlushFolder:
            return "flushing the folder";
    }
    return "saving";
}

// Errors of creating a file that mean the folder itself cannot take files.
bool IsFolderError(int error) {
    return error == EACCES || error == EPERM || error == EROFS || error == ENOENT ||
           error == ENOTDIR;
}

int WriteAll(int fd, std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (n == 0) {
            return EIO;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

int FlushFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

}  // namespace

SaveFile::SaveFile(std::string path) : SaveFile(std::move(path), Wording{}) {}

SaveFile::SaveFile(std::string path, Wording wording) : path_(std::move(path)), wording_(wording) {
    const std::filesystem::path parent = std::filesystem::path(path_).parent_path();
    folder_ = parent.empty() ? "." : parent.string();
}

int SaveFile::AfterStep(Step step) const {
    return hook_ ? hook_(step) : 0;
}

void SaveFile::MakeFolder() {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        ReportFolderProblem("Cannot make the data folder", ec.message());
    }
}

std::string SaveFile::asidePath(int age) const {
    return age == 0 ? path_ + ".corrupt" : fmt::format("{}.corrupt.{}", path_, age);
}

SaveFile::ReadResult SaveFile::Read() const {
    ReadResult result;
    // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes; the type is known
    // only once the file is open.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // No folder (already reported) is no file.
        if (errno != ENOENT && errno != ENOTDIR) {
            result.status = ReadResult::Status::Unreadable;
            result.problem = Reason(errno);
        }
        return result;
    }
    struct stat info {};
    std::string problem;
    if (::fstat(fd, &info) != 0) {
        problem = Reason(errno);
    } else if (!S_ISREG(info.st_mode)) {
        problem = "it is not a regular file";
    } else if (const int flags = ::fcntl(fd, F_GETFL);
               flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        problem = Reason(errno);
    } else if (static_cast<std::size_t>(info.st_size) > kMaxBytes) {
        problem = fmt::format("it holds {} bytes, more than a save file ever does", info.st_size);
    } else {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                problem = Reason(errno);
                break;
            }
            if (n == 0) {
                break;
            }
            result.text.append(buffer, static_cast<std::size_t>(n));
            if (result.text.size() > kMaxBytes) {
                problem = "it grew beyond the size of a save file while it was read";
                break;
            }
        }
    }
    ::close(fd);
    if (problem.empty()) {
        result.status = ReadResult::Status::Text;
    } else {
        result.status = ReadResult::Status::Unreadable;
        result.text.clear();
        result.problem = problem;
    }
    return result;
}

bool SaveFile::Write(std::string_view text) {
    if (keepUnreadable_) {
        return false;
    }
    const std::string temp = tempPath();
    int fd = -1;
    int error = 0;
    bool replaced = false;
    Step step = Step::CreateTemp;
    const auto run = [&](Step next, auto&& action) {
        if (error != 0) {
            return;
        }
        step = next;
        error = action();
        if (error == 0) {
            error = AfterStep(next);
        }
    };
    run(Step::CreateTemp, [&] {
        // A fresh file each time: a FIFO or a link left at the temporary path is neither
        // waited on nor written through.
        if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
            return errno;
        }
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        return fd < 0 ? errno : 0;
    });
    run(Step::WriteTemp, [&] { return WriteAll(fd, text); });
    run(Step::FlushTemp, [&] { return ::fsync(fd) == 0 ? 0 : errno; });
    run(Step::CloseTemp, [&] {
        // The descriptor is gone after close, whatever it reports.
        const int rc = ::close(fd);
        fd = -1;
        return rc == 0 ? 0 : errno;
    });
    run(Step::Rename, [&] {
        if (::rename(temp.c_str(), path_.c_str()) != 0) {
            return errno;
        }
        replaced = true;
        return 0;
    });
    run(Step::FlushFolder, [&] { return FlushFolder(folder_); });
    if (error == 0) {
        Engine::PersistentStorage::Commit();
        return true;
    }
    if (fd >= 0) {
        ::close(fd);
    }
    if (!replaced) {
        ::unlink(temp.c_str());
    }
    if (step == Step::CreateTemp && IsFolderError(error)) {
        ReportFolderProblem("Cannot write in the data folder", Reason(error));
    } else {
        ReportWriteFailure(step, error, replaced);
    }
    return false;
}

int SaveFile::MoveAside() {
    // The newest copy takes asidePath(); older ones move one place on as far as the first free
    // place, the oldest going when all are taken. Only copies that are regular files are moved
    // or removed: anything else in the way stops the move, and nothing is lost.
    const auto isFile = [](const std::string& path) {
        struct stat info {};
        return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    };
    const auto exists = [](const std::string& path) {
        struct stat info {};
        return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
    };
    int free = 0;
    while (free < kAsideCopies && exists(asidePath(free))) {
        ++free;
    }
    if (free == kAsideCopies) {
        free = kAsideCopies - 1;
        if (!isFile(asidePath(free))) {
            return EEXIST;
        }
        if (::unlink(asidePath(free).c_str()) != 0) {
            return errno;
        }
    }
    for (int age = free; age > 0; --age) {
        if (!isFile(asidePath(age - 1))) {
            return EEXIST;
        }
        if (::rename(asidePath(age - 1).c_str(), asidePath(age).c_str()) != 0) {
            return errno;
        }
    }
    return ::rename(path_.c_str(), asidePath().c_str()) == 0 ? 0 : errno;
}

void SaveFile::SetAside(const std::string& problem) {
    const int error = MoveAside();
    if (error == 0) {
        Engine::PersistentStorage::Commit();
        Engine::Log::Error(
            fmt::format("{} \"{}\" cannot be read ({}); it was moved to \"{}\" and {}",
                        wording_.title, path_, Shorten(problem), asidePath(), wording_.fresh));
        return;
    }
    ReportCannotMove(fmt::format("cannot be read ({})", Shorten(problem)), error);
}

void SaveFile::KeepOriginal() {
    const int error = MoveAside();
    if (error == 0) {
        Engine::Log::Warning(fmt::format("{} \"{}\" was mended; the original was moved to \"{}\"",
                                         wording_.title, path_, asidePath()));
        return;
    }
    ReportCannotMove("was mended", error);
}

void SaveFile::ReportCannotMove(const std::string& what, int error) {
    keepUnreadable_ = true;
    Engine::Log::Error(
        fmt::format("{} \"{}\" {} and cannot be moved to \"{}\" ({}); it is kept as it is and {}",
                    wording_.title, path_, what, asidePath(), Reason(error), wording_.unsaved));
}

void SaveFile::ReportFolderProblem(const std::string& what, const std::string& reason) {
    if (folderReported_) {
        return;
    }
    folderReported_ = true;
    Engine::Log::Error(fmt::format("{} \"{}\" ({}); {}", what, folder_, reason, wording_.unsaved));
}

void SaveFile::ReportWriteFailure(Step step, int error, bool replaced) const {
    Engine::Log::Error(fmt::format(
        "Could not save \"{}\" ({}: {}); {}", path_, StepText(step), Reason(error),
        replaced ? "the new save may not survive a power loss" : "the previous save is kept"));
}

}  // namespace Game
