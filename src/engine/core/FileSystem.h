#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

// The system calls through which the engine reads and writes the player's files (the save and
// the files beside it, the analytics log). Every operation returns 0 or the errno value of its
// failure and passes its results out through its arguments; nothing is retried here, so what
// the system reports (EINTR, EAGAIN) reaches the callers, which decide. System() is the real
// one; tests put one of their own in its place to make any step fail, cut a write short or
// record the order of the steps.
class FileSystem {
public:
    // How a file is opened.
    enum class Mode {
        // Reading. Never waits on something that is no regular file (a FIFO, a device).
        Read,
        // Writing a file that must not exist yet; a link at the path is not followed.
        CreateNew,
        // Appending (and reading back), made when missing; a link at the path is not followed,
        // and a FIFO or a device is not waited on.
        Append,
        // A folder, to flush what was done in it.
        Folder,
    };

    struct Status {
        bool regular = false;
        bool folder = false;
        bool link = false;
        std::uint64_t size = 0;
    };

    virtual ~FileSystem() = default;

    virtual int Open(const std::string& path, Mode mode, int& fd) = 0;
    virtual int Read(int fd, char* buffer, std::size_t size, std::size_t& done) = 0;
    virtual int ReadAt(int fd, char* buffer, std::size_t size, std::uint64_t offset,
                       std::size_t& done) = 0;
    virtual int Write(int fd, const char* data, std::size_t size, std::size_t& done) = 0;
    // Flushes the file (or folder) to the disk.
    virtual int Sync(int fd) = 0;
    // The descriptor is gone afterwards, whatever is reported.
    virtual int Close(int fd) = 0;
    virtual int Truncate(int fd, std::uint64_t size) = 0;
    virtual int Stat(int fd, Status& status) = 0;
    // What is at the path itself, a link not followed; ENOENT when nothing is.
    virtual int LinkStat(const std::string& path, Status& status) = 0;
    virtual int Rename(const std::string& from, const std::string& to) = 0;
    virtual int Remove(const std::string& path) = 0;
    // One folder; EEXIST when something is at the path already.
    virtual int MakeFolder(const std::string& path) = 0;

    // The machine's own file system.
    static const std::shared_ptr<FileSystem>& System();

    // The folder that holds the path ("." for a bare name).
    static std::string FolderOf(const std::string& path);
    // Makes the folder and the folders above it that are missing; 0 or the errno value.
    static int MakeFolders(FileSystem& fs, const std::string& folder);
    // The system's text for an errno value.
    static std::string Reason(int error);
};

}  // namespace Engine
