#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/FileSystem.h"

namespace Engine {

// A small file of the player's (the save, the files beside it) that is read whole and written
// whole. A write goes to a temporary file in the same folder, made afresh without following a
// link, flushed to the disk and renamed over the file, and then the folder is flushed: a crash
// or a power loss at any point leaves the old file or the new one. Damaged files are moved
// aside, the last kAsideCopies of them kept.
//
// Reading tells damage (what was read whole and is no such file: no regular file, too large)
// from the system failing to read (EIO, EACCES, EMFILE, ENOMEM…): a file of the second kind may
// be perfectly good, so its caller keeps it and writes nothing over it. Calls that the system
// interrupted (EINTR) or could not serve at once (EAGAIN) are tried again, kTries times at most.
//
// Nothing is logged here: the owner of the file knows what to tell.
class SafeFile {
public:
    // The steps of a write, in order.
    enum class Step { CreateTemp, WriteTemp, FlushTemp, CloseTemp, Rename, FlushFolder };
    // Called after each step of a write has succeeded; a non-zero errno value makes that step
    // fail with it.
    using StepHook = std::function<int(Step)>;

    static constexpr int kAsideCopies = 5;
    static constexpr int kTries = 8;

    struct ReadResult {
        enum class Status { Missing, Text, Damaged, Failed };
        Status status = Status::Missing;
        std::string text;     // the whole file, for Text
        std::string problem;  // what is wrong, for Damaged and Failed
        int error = 0;        // the errno value, for Failed
    };

    struct WriteResult {
        int error = 0;
        Step step = Step::CreateTemp;  // the step that failed
        bool replaced = false;  // the file holds the new text (only its folder's flush failed)
        explicit operator bool() const { return error == 0; }
    };

    // Files larger than maxBytes are damage and are not read into memory. Damaged copies are the
    // path with the aside suffix (and .1 … .4 for the older ones).
    SafeFile(std::string path, std::size_t maxBytes, std::string asideSuffix = ".corrupt");

    const std::string& path() const { return path_; }
    const std::string& folder() const { return folder_; }
    std::string tempPath() const { return path_ + ".tmp"; }
    // Damaged files set aside, newest first.
    std::string asidePath(int age = 0) const;
    std::size_t maxBytes() const { return maxBytes_; }

    void SetFileSystem(std::shared_ptr<FileSystem> fileSystem);
    void SetStepHook(StepHook hook) { hook_ = std::move(hook); }

    // Makes the folder (and those above it) when missing; 0 or the errno value.
    int MakeFolder() const;
    ReadResult Read() const;
    // Replaces the file with the text.
    WriteResult Write(std::string_view text) const;
    // Moves the file to asidePath(), the older copies one place on (the oldest of kAsideCopies
    // goes); 0, or the errno value of the step that failed, with nothing lost. Only copies
    // that are regular files are moved or removed: anything else in the way stops the move.
    int MoveAside() const;

    static const char* StepText(Step step);

private:
    int AfterStep(Step step) const { return hook_ ? hook_(step) : 0; }

    std::string path_;
    std::string folder_;
    std::size_t maxBytes_;
    std::string asideSuffix_;
    std::shared_ptr<FileSystem> fs_ = FileSystem::System();
    StepHook hook_;
};

}  // namespace Engine
