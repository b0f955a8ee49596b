#pragma once

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/FileSystem.h"
#include "engine/core/SafeFile.h"

namespace Game {

// A file of the player's progress on disk (the save file, and the files written beside it the
// same way). It is read whole and written whole through the engine's SafeFile: a temporary file
// in the same folder, flushed to the disk and renamed over the file, then the folder flushed, so
// a crash or a power loss at any point leaves either the old file or the new one.
//
// A file that is damaged is moved aside rather than overwritten, so nothing is lost: the last
// kAsideCopies such files are kept, the newest as asidePath(). A file the system fails to read
// (EIO, EACCES, EMFILE, ENOMEM…) is not damaged: it is kept where it is and no write of this run
// replaces it, so that the next start reads it again. Reading never blocks on something that is
// no regular file (a FIFO, a device), and takes none of it.
//
// Problems are written to the log here, each cause once per run; every failed write is tried
// again by the next one.
class SaveFile {
public:
    using Step = Engine::SafeFile::Step;
    // Called after each step of a write has succeeded; a non-zero errno value makes that step
    // fail with it.
    using StepHook = Engine::SafeFile::StepHook;

    // Real save files are a few hundred bytes; anything larger is damage, and is not read into
    // memory.
    static constexpr std::size_t kMaxBytes = 64 * 1024;

    struct ReadResult {
        // Unreadable: damaged (set it aside); Failed: the system could not read it (keep it).
        enum class Status { Missing, Text, Unreadable, Failed };
        Status status = Status::Missing;
        std::string text;     // the whole file, for Text
        std::string problem;  // why it cannot be read, for Unreadable and Failed
        int error = 0;        // the errno value, for Failed
    };

    // How the log names the file and what a run does without it: the save file's words by
    // default; another file beside the save (the preferences, say) gives its own.
    struct Wording {
        const char* title = "The save file";
        const char* fresh = "a new record was started";
        const char* unsaved = "progress will not be saved";
        // What the run does while a file the system could not read is kept.
        const char* unread = "the game plays on a new record that is not saved";
    };

    explicit SaveFile(std::string path);
    SaveFile(std::string path, Wording wording);

    const std::string& path() const { return file_.path(); }
    const std::string& folder() const { return file_.folder(); }
    std::string tempPath() const { return file_.tempPath(); }
    // Damaged files set aside, newest first: gd.json.corrupt, gd.json.corrupt.1 ….
    static constexpr int kAsideCopies = Engine::SafeFile::kAsideCopies;
    std::string asidePath(int age = 0) const { return file_.asidePath(age); }

    // Makes the folder when it does not exist.
    void MakeFolder();
    ReadResult Read() const;
    // Replaces the file with the text; false when it was not written (the old file then stays).
    bool Write(std::string_view text);
    // Moves an unreadable file to asidePath(), the older copies one place on (the oldest of
    // kAsideCopies goes). When it cannot be moved, it is kept as it is and later writes leave it
    // alone.
    void SetAside(const std::string& problem);
    // The same for a file that was read with some of its values mended: the original is kept
    // aside before the mended record replaces it.
    void KeepOriginal();
    // For a file the system failed to read: it stays as it is and no write of this run
    // replaces it.
    void KeepUnread(const std::string& problem);

    // False once the file is kept as it is for the rest of the run.
    bool writable() const { return !keepAsIs_; }
    // The errno value of the last write when it failed, 0 when it succeeded.
    int lastError() const { return lastError_; }

    void SetStepHook(StepHook hook) { file_.SetStepHook(std::move(hook)); }
    // The file system the file is read and written through (tests put a faulty one there).
    void SetFileSystem(std::shared_ptr<Engine::FileSystem> fileSystem) {
        file_.SetFileSystem(std::move(fileSystem));
    }

private:
    void ReportCannotMove(const std::string& what, int error);
    void ReportFolderProblem(const std::string& what, int error);
    void ReportWriteFailure(const Engine::SafeFile::WriteResult& result);

    Engine::SafeFile file_;
    Wording wording_;
    bool folderReported_ = false;
    bool keepAsIs_ = false;
    int lastError_ = 0;
    // The causes (errno values) of failed writes that are in the log already.
    std::set<int> reported_;
};

}  // namespace Game
