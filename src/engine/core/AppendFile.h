#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/FileSystem.h"

namespace Engine {

// A file of lines that only grows (a log): each line is appended whole or not at all. The file
// is opened on the first append, without following a link and without waiting on something
// that is no regular file, and made (with its folders) when missing. A file whose last line was
// cut short (a crash in the middle of a line) gets a line break before the next line, so the
// cut line stays alone; a write the system cuts short is completed, and one that fails halfway
// is taken back. After a failure the file is closed and opened afresh by the next append.
// Not for several threads at once: its owner holds a lock.
class AppendFile {
public:
    explicit AppendFile(std::string path,
                        std::shared_ptr<FileSystem> fileSystem = FileSystem::System());
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    const std::string& path() const { return path_; }

    // Appends the text and a line break; false and the reason in problem when the line is not
    // in the file.
    bool AppendLine(std::string_view line, std::string& problem);
    void Close();

private:
    int Open(std::string& problem);
    // Writes all of the bytes, as many calls as it takes.
    int WriteAll(std::string_view bytes);

    std::string path_;
    std::shared_ptr<FileSystem> fs_;
    int fd_ = -1;
    // The file ends inside a line: the next line starts with a line break.
    bool endsInsideALine_ = false;
};

}  // namespace Engine
