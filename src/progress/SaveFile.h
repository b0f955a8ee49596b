#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Game {

// The save file on disk. It is read whole and written whole: a write goes to a temporary file in
// the same folder, is flushed to the disk and then renamed over the save file, and the folder is
// flushed, so a crash or a power loss at any point leaves either the old file or the new one.
// A file that cannot be read is moved aside rather than overwritten, so nothing is lost: the
// last kAsideCopies such files are kept, the newest as asidePath(). Reading never blocks on
// something that is no regular file (a FIFO, a device), and takes none of it.
// Problems are written to the log here: the folder's once per run, every failed write.
class SaveFile {
public:
    // The steps of a write, in order.
    enum class Step { CreateTemp, WriteTemp, FlushTemp, CloseTemp, Rename, FlushFolder };
    // Called after each step of a write has succeeded; a non-zero errno value makes that step
    // fail with it. Lets tests break a write at every point.
    using StepHook = std::function<int(Step)>;

    // Real save files are a few hundred bytes; anything larger is damage, and is not read into
    // memory.
    static constexpr std::size_t kMaxBytes = 64 * 1024;

    struct ReadResult {
        enum class Status { Missing, Text, Unreadable };
        Status status = Status::Missing;
        std::string text;     // the whole file, for Text
        std::string problem;  // why it cannot be read, for Unreadable
    };

    // How the log names the file and what a run does without it: the save file's words by
    // default; another file beside the save (the preferences, say) gives its own.
    struct Wording {
        const char* title = "The save file";
        const char* fresh = "a new record was started";
        const char* unsaved = "progress will not be saved";
    };

    explicit SaveFile(std::string path);
    SaveFile(std::string path, Wording wording);

    const std::string& path() const { return path_; }
    const std::string& folder() const { return folder_; }
    std::string tempPath() const { return path_ + ".tmp"; }
    // Damaged files set aside, newest first: gd.json.corrupt, gd.json.corrupt.1 ….
    static constexpr int kAsideCopies = 5;
    std::string asidePath(int age = 0) const;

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

    void SetStepHook(StepHook hook) { hook_ = std::move(hook); }

private:
    int AfterStep(Step step) const;
    // Moves the file to asidePath(); 0, or the errno value of the step that failed.
    int MoveAside();
    void ReportCannotMove(const std::string& what, int error);
    void ReportFolderProblem(const std::string& what, const std::string& reason);
    void ReportWriteFailure(Step step, int error, bool replaced) const;

    std::string path_;
    std::string folder_;
    Wording wording_;
    StepHook hook_;
    bool folderReported_ = false;
    bool keepUnreadable_ = false;
};

}  // namespace Game
