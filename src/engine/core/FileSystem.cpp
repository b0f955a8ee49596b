/*
 * Carries out the FileSystem operations with POSIX calls, one call per operation, and turns each
 * outcome into 0 or errno. System() shares a single instance of that implementation. MakeFolders
 * works through whichever FileSystem it is given, so a substitute sees its steps as well.
 */
#include "engine/core/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <system_error>

namespace Engine {
namespace {

// Shared by Stat and LinkStat. The size is signed in the system's structure, so a negative one
// becomes 0 before the cast.
FileSystem::Status StatusOf(const struct stat& info) {
    FileSystem::Status status;
    status.regular = S_ISREG(info.st_mode);
    status.folder = S_ISDIR(info.st_mode);
    status.link = S_ISLNK(info.st_mode);
    status.size = info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
    return status;
}

// Turns the result of a read or write into an error and a count. A short count is a success: if 40
// of 100 bytes are written, this returns 0 with done = 40, and the caller sends the rest. A read
// at the end of the file gives 0 with done = 0.
int Done(ssize_t n, std::size_t& done) {
    if (n < 0) {
        done = 0;
        return errno;
    }
    done = static_cast<std::size_t>(n);
    return 0;
}

class SystemFileSystem final : public FileSystem {
public:
    int Open(const std::string& path, Mode mode, int& fd) override {
        int flags = O_CLOEXEC;
        switch (mode) {
            case Mode::Read:
                // Regular files ignore O_NONBLOCK; a FIFO opened without it would wait for a
                // writer that never comes.
                flags |= O_RDONLY | O_NONBLOCK | O_NOCTTY;
                break;
            case Mode::CreateNew:
                // O_CREAT with O_EXCL checks and creates in one step, so two processes cannot both
                // make the file; the loser gets EEXIST.
                flags |= O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
                break;
            case Mode::Append:
                // O_APPEND moves each write to the end of the file, wherever reading back has left
                // the offset.
                flags |= O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
                break;
            case Mode::Folder:
                flags |= O_RDONLY | O_DIRECTORY;
                break;
        }
        // The permissions count only when the file is created, and the process's umask narrows
        // them.
        fd = ::open(path.c_str(), flags, 0666);
        return fd < 0 ? errno : 0;
    }

    int Read(int fd, char* buffer, std::size_t size, std::size_t& done) override {
        return Done(::read(fd, buffer, size), done);
    }

    int ReadAt(int fd, char* buffer, std::size_t size, std::uint64_t offset,
               std::size_t& done) override {
        // Leaves the descriptor's own offset where it was, unlike Read.
        return Done(::pread(fd, buffer, size, static_cast<off_t>(offset)), done);
    }

    int Write(int fd, const char* data, std::size_t size, std::size_t& done) override {
        return Done(::write(fd, data, size), done);
    }

    int Sync(int fd) override { return ::fsync(fd) == 0 ? 0 : errno; }

    int Close(int fd) override { return ::close(fd) == 0 ? 0 : errno; }

    int Truncate(int fd, std::uint64_t size) override {
        return ::ftruncate(fd, static_cast<off_t>(size)) == 0 ? 0 : errno;
    }

    int Stat(int fd, Status& status) override {
        struct stat info {};
        if (::fstat(fd, &info) != 0) {
            return errno;
        }
        status = StatusOf(info);
        return 0;
    }

    int LinkStat(const std::string& path, Status& status) override {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            return errno;
        }
        status = StatusOf(info);
        return 0;
    }

    int Rename(const std::string& from, const std::string& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    }

    int Remove(const std::string& path) override { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

    int MakeFolder(const std::string& path) override {
        return ::mkdir(path.c_str(), 0777) == 0 ? 0 : errno;
    }
};

}  // namespace

const std::shared_ptr<FileSystem>& FileSystem::System() {
    static const std::shared_ptr<FileSystem> system = std::make_shared<SystemFileSystem>();
    return system;
}

// Works on the text alone: "a/b" gives "a", "/b" gives "/" and "a/" gives "a".
std::string FileSystem::FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Climbs until it meets something that exists, then creates on the way back. For "a/b/c" with only
// "a" present, it makes "a/b" and then "a/b/c".
int FileSystem::MakeFolders(FileSystem& fs, const std::string& folder) {
    if (folder.empty() || folder == "." || folder == "/") {
        return 0;
    }
    Status status;
    if (fs.LinkStat(folder, status) == 0) {
        // A link may well lead to a folder; what it leads to shows when the folder is used.
        return status.folder || status.link ? 0 : ENOTDIR;
    }
    if (const int above = MakeFolders(fs, FolderOf(folder)); above != 0) {
        return above;
    }
    const int error = fs.MakeFolder(folder);
    // EEXIST is fine here: another process may have made the folder since LinkStat, or a path such
    // as "a/" was made as "a" one level up.
    return error == EEXIST ? 0 : error;
}

std::string FileSystem::Reason(int error) {
    return std::generic_category().message(error);
}

}  // namespace Engine
