/*
 * Reads a size-limited file into memory, replaces it by way of a temporary file, and shifts
 * damaged copies along a short row of numbered names. Disk work goes through fs_ and yields errno
 * values; opens, stats, reads, writes and flushes are wrapped in Tried, while renames, removals
 * and closes run once. A write is a chain of steps that stops at the first error, and the step
 * hook can fail a step whose own work succeeded. PersistentStorage::Commit is reached only after a
 * write or a move aside has succeeded in full.
 */
#include "engine/core/SafeFile.h"

#include <cerrno>

#include <fmt/core.h>

#include "engine/core/PersistentStorage.h"

namespace Engine {
namespace {

using Mode = FileSystem::Mode;

// A call tried again while the system reports that it was interrupted or could not serve it
// at once, kTries times at most.
template <class Call>
int Tried(Call call) {
    // Tries follow each other without a pause. When the last one is still interrupted, its EINTR
    // or EAGAIN is returned and the caller treats it like any other error.
    int error = 0;
    for (int attempt = 0; attempt < SafeFile::kTries; ++attempt) {
        error = call();
        if (error != EINTR && error != EAGAIN) {
            break;
        }
    }
    return error;
}

}  // namespace

// The folder is worked out from path_, not from the parameter, which has been moved from by then.
// This relies on path_ being declared before folder_ in the class.
SafeFile::SafeFile(std::string path, std::size_t maxBytes, std::string asideSuffix)
    : path_(std::move(path)),
      folder_(FileSystem::FolderOf(path_)),
      maxBytes_(maxBytes),
      asideSuffix_(std::move(asideSuffix)) {}

// With the default suffix, age 0 of "save" is "save.corrupt" and age 2 is "save.corrupt.2".
std::string SafeFile::asidePath(int age) const {
    return age == 0 ? path_ + asideSuffix_ : fmt::format("{}{}.{}", path_, asideSuffix_, age);
}

void SafeFile::SetFileSystem(std::shared_ptr<FileSystem> fileSystem) {
    // Null puts the system's own file system back.
    fs_ = fileSystem ? std::move(fileSystem) : FileSystem::System();
}

const char* SafeFile::StepText(Step step) {
    switch (step) {
        case Step::CreateTemp:
            return "creating the temporary file";
        case Step::WriteTemp:
            return "writing the temporary file";
        case Step::FlushTemp:
            return "flushing the temporary file";
        case Step::CloseTemp:
            return "closing the temporary file";
        case Step::Rename:
            return "replacing the file";
        case Step::FlushFolder:
            return "flushing the folder";
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // when a new step lacks its text.
    return "writing";
}

int SafeFile::MakeFolder() const {
    return FileSystem::MakeFolders(*fs_, folder_);
}

SafeFile::ReadResult SafeFile::Read() const {
    ReadResult result;
    const auto failed = [&](int error) {
        result.status = ReadResult::Status::Failed;
        // Part of the file may have been read already; it is dropped so that a caller cannot take
        // it for the whole.
        result.text.clear();
        result.error = error;
        result.problem = FileSystem::Reason(error);
    };
    const auto damaged = [&](std::string problem) {
        result.status = ReadResult::Status::Damaged;
        result.text.clear();
        result.problem = std::move(problem);
    };
    int fd = -1;
    const int opened = Tried([&] { return fs_->Open(path_, Mode::Read, fd); });
    // No folder (its owner reports that) is no file.
    if (opened == ENOENT || opened == ENOTDIR) {
        // The result still has its initial status, Missing, and no error is set.
        return result;
    }
    if (opened != 0) {
        failed(opened);
        return result;
    }
    result.status = ReadResult::Status::Text;
    FileSystem::Status status;
    // The checks use the open descriptor rather than the path, so they concern the very file that
    // is read below.
    if (const int statError = Tried([&] { return fs_->Stat(fd, status); }); statError != 0) {
        failed(statError);
    } else if (!status.regular) {
        damaged("it is not a regular file");
    } else if (status.size > maxBytes_) {
        damaged(
            fmt::format("it is larger than {} bytes (it holds {} bytes)", maxBytes_, status.size));
    } else {
        char buffer[4096];
        for (;;) {
            std::size_t n = 0;
            if (const int error = Tried([&] { return fs_->Read(fd, buffer, sizeof buffer, n); });
                error != 0) {
                failed(error);
                break;
            }
            if (n == 0) {
                break;
            }
            result.text.append(buffer, n);
            // The size was checked before reading, but the file can grow meanwhile. Checking after
            // each block keeps the text from passing the limit by more than one buffer.
            if (result.text.size() > maxBytes_) {
                damaged(fmt::format("it grew beyond {} bytes while it was read", maxBytes_));
                break;
            }
        }
    }
    fs_->Close(fd);
    return result;
}

SafeFile::WriteResult SafeFile::Write(std::string_view text) const {
    // Writes to one path share this one temporary name, so they must come one after another.
    const std::string temp = tempPath();
    WriteResult result;
    int fd = -1;
    // Once an error is set, later steps are skipped and result.step stays at the step that failed.
    // After a full success it holds FlushFolder.
    const auto run = [&](Step next, auto&& action) {
        if (result.error != 0) {
            return;
        }
        result.step = next;
        result.error = action();
        if (result.error == 0) {
            result.error = AfterStep(next);
        }
    };
    run(Step::CreateTemp, [&] {
        // A fresh file each time: a FIFO or a link left at the temporary path is neither
        // waited on nor written through.
        if (const int error = fs_->Remove(temp); error != 0 && error != ENOENT) {
            return error;
        }
        return Tried([&] { return fs_->Open(temp, Mode::CreateNew, fd); });
    });
    run(Step::WriteTemp, [&] {
        std::size_t written = 0;
        // A write may take only part of the text: if 4 of 10 bytes go out, the next round starts
        // at offset 4 with 6 left.
        while (written < text.size()) {
            std::size_t n = 0;
            const int error = Tried(
                [&] { return fs_->Write(fd, text.data() + written, text.size() - written, n); });
            if (error != 0) {
                return error;
            }
            // No progress and no error would make this loop run forever, so it counts as an I/O
            // error.
            if (n == 0) {
                return EIO;
            }
            written += n;
        }
        return 0;
    });
    // The contents must be on the disk before the rename; otherwise a power loss could leave the
    // new name on a file whose data never arrived.
    run(Step::FlushTemp, [&] { return Tried([&] { return fs_->Sync(fd); }); });
    run(Step::CloseTemp, [&] {
        const int error = fs_->Close(fd);
        // Cleared even when closing failed, so that the clean-up below does not close the same
        // number twice.
        fd = -1;
        return error;
    });
    run(Step::Rename, [&] {
        const int error = fs_->Rename(temp, path_);
        // Set before the hook runs: if the hook fails this step, the result still says that the
        // new text is in place.
        result.replaced = error == 0;
        return error;
    });
    run(Step::FlushFolder, [&] {
        int folder = -1;
        if (const int error = Tried([&] { return fs_->Open(folder_, Mode::Folder, folder); });
            error != 0) {
            return error;
        }
        const int error = Tried([&] { return fs_->Sync(folder); });
        fs_->Close(folder);
        return error;
    });
    // Still open only when a step between creating and closing failed.
    if (fd >= 0) {
        fs_->Close(fd);
    }
    // After the rename the temporary name is gone, so only an unfinished replacement has something
    // to clear away.
    if (!result.replaced) {
        fs_->Remove(temp);
    }
    if (result.error == 0) {
        PersistentStorage::Commit();
    }
    return result;
}

int SafeFile::MoveAside() const {
    // The newest copy takes asidePath(); older ones move one place on as far as the first free
    // place, the oldest going when all are taken.
    const auto isFile = [this](const std::string& path) {
        FileSystem::Status status;
        return fs_->LinkStat(path, status) == 0 && status.regular;
    };
    // 0 when something is at the path, ENOENT when nothing is, else why it cannot be told.
    const auto look = [this](const std::string& path) {
        FileSystem::Status status;
        return fs_->LinkStat(path, status);
    };
    // Finds the first free place, which limits how many copies must move. With copies at ages 0, 1
    // and 3, free becomes 2 and the copy at 3 stays where it is.
    int free = 0;
    for (; free < kAsideCopies; ++free) {
        const int error = look(asidePath(free));
        if (error == ENOENT) {
            break;
        }
        if (error != 0) {
            return error;
        }
    }
    if (free == kAsideCopies) {
        free = kAsideCopies - 1;
        if (!isFile(asidePath(free))) {
            return EEXIST;
        }
        if (const int error = fs_->Remove(asidePath(free)); error != 0) {
            return error;
        }
    }
    // Goes from the oldest to the newest, so each rename lands on a place just vacated. With free
    // at 2, age 1 moves to 2, then 0 to 1; with free at 0 nothing moves.
    for (int age = free; age > 0; --age) {
        if (!isFile(asidePath(age - 1))) {
            return EEXIST;
        }
        if (const int error = fs_->Rename(asidePath(age - 1), asidePath(age)); error != 0) {
            return error;
        }
    }
    const int error = fs_->Rename(path_, asidePath());
    if (error == 0) {
        PersistentStorage::Commit();
    }
    return error;
}

}  // namespace Engine
