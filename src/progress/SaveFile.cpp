/*
 * Wraps a SafeFile with the policy for one record file: when it may be overwritten, and what the
 * log says about it. After a Read, the caller reports a bad outcome through SetAside, KeepOriginal
 * or KeepUnread, before its first Write. These either move the file away or set keepAsIs_, which
 * makes each later Write refuse. Repeated write and folder failures are logged once per cause,
 * though Write still returns false each time.
 */
#include "progress/SaveFile.h"

#include <cerrno>

#include <fmt/core.h>

#include "engine/core/Log.h"

namespace Game {
namespace {

using Engine::FileSystem;
using Engine::SafeFile;

// A problem text can quote the file's content; a log line quotes only its start.
std::string Shorten(const std::string& text) {
    constexpr std::size_t kLimit = 160;
    return text.size() <= kLimit ? text : text.substr(0, kLimit) + "...";
}

// Errors of creating a file that mean the folder itself cannot take files.
bool IsFolderError(int error) {
    return error == EACCES || error == EPERM || error == EROFS || error == ENOENT ||
           error == ENOTDIR;
}

}  // namespace

SaveFile::SaveFile(std::string path) : SaveFile(std::move(path), Wording{}) {}

SaveFile::SaveFile(std::string path, Wording wording)
    : file_(std::move(path), kMaxBytes, ".corrupt"), wording_(wording) {}

// A failure is only logged: the caller carries on, and later writes fail by themselves.
void SaveFile::MakeFolder() {
    if (const int error = file_.MakeFolder(); error != 0) {
        ReportFolderProblem("Cannot make the data folder", error);
    }
}

SaveFile::ReadResult SaveFile::Read() const {
    const SafeFile::ReadResult read = file_.Read();
    ReadResult result;
    result.text = read.text;
    result.problem = read.problem;
    result.error = read.error;
    switch (read.status) {
        case SafeFile::ReadResult::Status::Missing:
            result.status = ReadResult::Status::Missing;
            break;
        case SafeFile::ReadResult::Status::Text:
            result.status = ReadResult::Status::Text;
            break;
        // TakeRecord in the game manager treats the last two cases differently: an Unreadable file
        // is set aside, a Failed one stays where it is.
        case SafeFile::ReadResult::Status::Damaged:
            result.status = ReadResult::Status::Unreadable;
            break;
        case SafeFile::ReadResult::Status::Failed:
            result.status = ReadResult::Status::Failed;
            break;
    }
    return result;
}

bool SaveFile::Write(std::string_view text) {
    // lastError_ is left untouched on this path, so after a refusal it does not explain the false.
    if (keepAsIs_) {
        return false;
    }
    const SafeFile::WriteResult result = file_.Write(text);
    lastError_ = result.error;
    if (result) {
        return true;
    }
    // The step matters as well as the code: EACCES while creating the temporary file blames the
    // folder, but the same code at a later step is reported as a failed write.
    if (result.step == SafeFile::Step::CreateTemp && IsFolderError(result.error)) {
        ReportFolderProblem("Cannot write in the data folder", result.error);
    } else {
        ReportWriteFailure(result);
    }
    return false;
}

void SaveFile::SetAside(const std::string& problem) {
    // Moving the file frees its path, so the next Write cannot destroy the damaged content.
    const int error = file_.MoveAside();
    if (error == 0) {
        Engine::Log::Error(
            fmt::format("{} \"{}\" cannot be read ({}); it was moved to \"{}\" and {}",
                        wording_.title, path(), Shorten(problem), asidePath(), wording_.fresh));
        return;
    }
    ReportCannotMove(fmt::format("cannot be read ({})", Shorten(problem)), error);
}

// After a successful move nothing is left at the path, so the caller must write the mended record;
// otherwise the next start finds no file and begins with defaults.
void SaveFile::KeepOriginal() {
    const int error = file_.MoveAside();
    if (error == 0) {
        Engine::Log::Warning(fmt::format("{} \"{}\" was mended; the original was moved to \"{}\"",
                                         wording_.title, path(), asidePath()));
        return;
    }
    ReportCannotMove("was mended", error);
}

void SaveFile::KeepUnread(const std::string& problem) {
    // Nothing in this code clears the flag again, so writing stays off for as long as this object
    // lives.
    keepAsIs_ = true;
    Engine::Log::Error(fmt::format(
        "{} \"{}\" cannot be read ({}); it is kept as it is and read again at the next start, "
        "and until then {}",
        wording_.title, path(), Shorten(problem), wording_.unread));
}

void SaveFile::ReportCannotMove(const std::string& what, int error) {
    // The file at the path is still the only copy of the original, and a Write would replace it.
    keepAsIs_ = true;
    Engine::Log::Error(fmt::format(
        "{} \"{}\" {} and cannot be moved to \"{}\" ({}); it is kept as it is and {}",
        wording_.title, path(), what, asidePath(), FileSystem::Reason(error), wording_.unsaved));
}

void SaveFile::ReportFolderProblem(const std::string& what, int error) {
    // MakeFolder and Write share this flag: if making the folder failed at the start, later folder
    // errors from Write add no second line.
    if (folderReported_) {
        return;
    }
    folderReported_ = true;
    Engine::Log::Error(fmt::format("{} \"{}\" ({}); {}", what, folder(), FileSystem::Reason(error),
                                   wording_.unsaved));
}

void SaveFile::ReportWriteFailure(const SafeFile::WriteResult& result) {
    // Every save tries again; the log says each cause once.
    if (!reported_.insert(result.error).second) {
        // Causes differ by error code alone: ENOSPC on two saves gives one line, and a following
        // EIO gives another.
        return;
    }
    // A failed result can still have replaced the file, so the message tells the two outcomes
    // apart.
    Engine::Log::Error(
        fmt::format("Could not save \"{}\" ({}: {}); {}; every later save tries again", path(),
                    SafeFile::StepText(result.step), FileSystem::Reason(result.error),
                    result.replaced ? "the new save may not survive a power loss"
                                    : "the previous save is kept"));
}

}  // namespace Game
