/*
 * Exercises SafeFile, which replaces a file by writing a temporary beside it, flushing it,
 * renaming it over the file and flushing the folder. A FaultyFileSystem records those calls and
 * makes chosen ones fail, fall short or stop, while the tests look at the real folder to see what
 * is left. After every fault the file must hold the old text or the new one, whole, and a later
 * write must succeed. Further tests cover reads, which separate missing, damaged and unreadable
 * files, and the numbered copies kept of damaged ones.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "engine/core/SafeFile.h"
#include "support/FaultyFileSystem.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

using Engine::SafeFile;
using Testing::FaultyFileSystem;
using Op = Testing::FaultyFileSystem::Op;
using Status = Engine::SafeFile::ReadResult::Status;

// Gives a marker for a missing file, so that a comparison fails with readable text.
std::string Contents(const std::filesystem::path& path) {
    return std::filesystem::exists(path) ? Testing::Files::Read(path) : "<missing>";
}

// A file of the folder holding "old", read and written through a faulty file system.
struct Fixture {
    // Runs after all members are built, so the folder exists and the file can be given the faulty
    // file system before its first use.
    Fixture() {
        dir.Write("data.json", "old");
        file.SetFileSystem(fs);
    }
    std::string Path(const std::string& name) const { return dir.str() + "/" + name; }

    // Must stay the first member, since the other two are built from its path.
    Testing::TempDir dir;
    std::shared_ptr<FaultyFileSystem> fs = FaultyFileSystem::Make(dir.str());
    // The second argument is the largest size in bytes that a read accepts.
    SafeFile file{dir.str() + "/data.json", 1024};
};

// One step of a write as the file system sees it.
struct WriteCall {
    const char* what;
    Op op;
    // The end of the path that the fault applies to. Empty stands for the folder itself, and the
    // tests put the folder's name in its place.
    const char* suffix;
    // The step that WriteResult must name when this call fails. Several calls can share one step.
    SafeFile::Step step;
};

// The calls of one write in the order they happen. Everything before the folder steps comes before
// the new text is in place, which is what the tests below use to choose between old and new.
const std::vector<WriteCall>& WriteCalls() {
    static const std::vector<WriteCall> calls = {
        {"removing an old temporary", Op::Remove, "data.json.tmp", SafeFile::Step::CreateTemp},
        {"creating the temporary", Op::Open, "data.json.tmp", SafeFile::Step::CreateTemp},
        {"writing it", Op::Write, "data.json.tmp", SafeFile::Step::WriteTemp},
        {"flushing it", Op::Sync, "data.json.tmp", SafeFile::Step::FlushTemp},
        {"closing it", Op::Close, "data.json.tmp", SafeFile::Step::CloseTemp},
        {"renaming it over the file", Op::Rename, "data.json", SafeFile::Step::Rename},
        {"opening the folder", Op::Open, "", SafeFile::Step::FlushFolder},
        {"flushing the folder", Op::Sync, "", SafeFile::Step::FlushFolder},
    };
    return calls;
}

}  // namespace

// The temporary file reaches the disk before it replaces the file, and the folder's entry after:
// either flush missing, a power loss could leave an empty file or the old one back.
TEST(SafeFile, AWriteFlushesTheTemporaryThenRenamesItThenFlushesTheFolder) {
    Fixture f;
    ASSERT_TRUE(f.file.Write("new"));
    // In the trace the folder itself appears as a dot, and a rename as source>target.
    EXPECT_EQ(
        f.fs->Trace({Op::Open, Op::Write, Op::Sync, Op::Close, Op::Rename}),
        (std::vector<std::string>{"open data.json.tmp", "write data.json.tmp", "sync data.json.tmp",
                                  "close data.json.tmp", "rename data.json.tmp>data.json", "open .",
                                  "sync .", "close ."}));
    EXPECT_EQ(Contents(f.Path("data.json")), "new");
}

TEST(SafeFile, AnyStepFailingWithAnyErrorLeavesTheOldFileOrTheNewAndNoTemporary) {
    for (const WriteCall& call : WriteCalls()) {
        for (int error : {EIO, ENOSPC, EDQUOT, EROFS, EACCES, ENOMEM}) {
            SCOPED_TRACE(fmt::format("{}: {}", call.what, Engine::FileSystem::Reason(error)));
            Fixture f;
            // The folder is the root of the fixture: only it ends in the folder's own name.
            const std::string suffix =
                *call.suffix ? call.suffix : f.dir.path().filename().string();
            f.fs->Fail(call.op, suffix, error);
            const SafeFile::WriteResult result = f.file.Write("new");
            EXPECT_EQ(result.error, error);
            EXPECT_EQ(result.step, call.step);
            // By the time the folder is flushed the rename is done. The write still reports the
            // error, but replaced tells the caller that the new text is already in place.
            const bool replaced = call.step == SafeFile::Step::FlushFolder;
            EXPECT_EQ(result.replaced, replaced);
            EXPECT_EQ(Contents(f.Path("data.json")), replaced ? "new" : "old");
            EXPECT_FALSE(std::filesystem::exists(f.Path("data.json.tmp")));

            // The same SafeFile object must recover once the fault is gone.
            f.fs->Heal();
            EXPECT_TRUE(f.file.Write("again"));
            EXPECT_EQ(Contents(f.Path("data.json")), "again");
        }
    }
}

// The program stops (a crash, a kill, a power loss) before any call of a write: what is left
// on the disk reads as the old file or the new one, and the next write goes through.
TEST(SafeFile, AStopBeforeAnyStepLeavesAFileThatReadsAsTheOldOrTheNew) {
    for (const WriteCall& call : WriteCalls()) {
        SCOPED_TRACE(call.what);
        Fixture f;
        const std::string suffix = *call.suffix ? call.suffix : f.dir.path().filename().string();
        // Unlike a failure, a stop gives the write no chance to clean up, so a temporary may stay
        // behind.
        f.fs->StopAt(call.op, suffix);
        EXPECT_FALSE(f.file.Write("new"));
        EXPECT_TRUE(f.fs->stopped());

        // A new object without the stopped file system stands for the program's next start.
        SafeFile restarted(f.Path("data.json"), 1024);
        const SafeFile::ReadResult read = restarted.Read();
        ASSERT_EQ(read.status, Status::Text);
        EXPECT_EQ(read.text, call.step == SafeFile::Step::FlushFolder ? "new" : "old");
        // This write has to get past a temporary that the stopped one may have left.
        EXPECT_TRUE(restarted.Write("after"));
        EXPECT_EQ(Contents(f.Path("data.json")), "after");
        EXPECT_FALSE(std::filesystem::exists(f.Path("data.json.tmp")));
    }
}

TEST(SafeFile, WritesCutShortAndInterruptedCallsAreCarriedThrough) {
    Fixture f;
    // At 3 bytes a write, the 30 bytes of the text take ten writes that succeed, besides the two
    // that are interrupted.
    f.fs->CutWrites("data.json.tmp", 3, -1);
    f.fs->Fail(Op::Write, "data.json.tmp", EINTR, 2);
    f.fs->Fail(Op::Sync, "data.json.tmp", EINTR, 1);
    f.fs->Fail(Op::Open, "data.json.tmp", EAGAIN, 1);
    ASSERT_TRUE(f.file.Write("a longer text than three bytes"));
    EXPECT_EQ(Contents(f.Path("data.json")), "a longer text than three bytes");
    // One interrupted flush and the one that worked.
    EXPECT_EQ(f.fs->Count(Op::Sync, "data.json.tmp"), 2);

    // A call the system keeps interrupting is given up after a few tries.
    f.fs->Heal();
    f.fs->Fail(Op::Sync, "data.json.tmp", EINTR, -1);
    const SafeFile::WriteResult result = f.file.Write("never");
    EXPECT_EQ(result.error, EINTR);
    // The count goes on from the 2 above, as Heal does not reset it, and the failing flush is
    // tried exactly kTries times.
    EXPECT_EQ(f.fs->Count(Op::Sync, "data.json.tmp"), 2 + SafeFile::kTries);
    EXPECT_EQ(Contents(f.Path("data.json")), "a longer text than three bytes");
}

TEST(SafeFile, ALinkOrAFifoLeftAtTheTemporaryPathIsNeitherWrittenThroughNorWaitedOn) {
    Fixture f;
    f.dir.Write("victim", "someone else's file");
    // Writing through the link would change the victim, and renaming the link would turn data.json
    // into a link. The write must remove it and create a file of its own.
    std::filesystem::create_symlink(f.Path("victim"), f.Path("data.json.tmp"));
    ASSERT_TRUE(f.file.Write("new"));
    EXPECT_EQ(Contents(f.Path("victim")), "someone else's file");
    EXPECT_FALSE(std::filesystem::is_symlink(f.Path("data.json")));
    EXPECT_EQ(Contents(f.Path("data.json")), "new");

    // Opening a FIFO for writing would normally wait for a reader, and the test would hang.
    ASSERT_EQ(::mkfifo(f.Path("data.json.tmp").c_str(), 0600), 0);
    ASSERT_TRUE(f.file.Write("newer"));
    EXPECT_EQ(Contents(f.Path("data.json")), "newer");
}

// Only a file read whole can be damaged; when the system fails to read it, it may be good.
TEST(SafeFile, ReadsThatTheSystemFailsAreNoDamageAndInterruptedOnesAreTriedAgain) {
    struct Case {
        const char* what;
        Op op;
        int error;
        // How often the call fails before it works again; -1 is without end.
        int times;
        Status status;
    };
    const Case cases[] = {
        {"EIO opening", Op::Open, EIO, 1, Status::Failed},
        {"EMFILE opening", Op::Open, EMFILE, 1, Status::Failed},
        {"ENFILE opening", Op::Open, ENFILE, 1, Status::Failed},
        {"ENOMEM opening", Op::Open, ENOMEM, 1, Status::Failed},
        {"EACCES opening", Op::Open, EACCES, 1, Status::Failed},
        {"EIO reading", Op::Read, EIO, 1, Status::Failed},
        {"ENOMEM reading", Op::Read, ENOMEM, 1, Status::Failed},
        {"EIO asking the size", Op::Stat, EIO, 1, Status::Failed},
        {"EINTR opening, twice", Op::Open, EINTR, 2, Status::Text},
        {"EAGAIN reading, three times", Op::Read, EAGAIN, 3, Status::Text},
        {"EINTR reading for ever", Op::Read, EINTR, -1, Status::Failed},
        {"no file", Op::Open, ENOENT, 1, Status::Missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.fs->Fail(c.op, "data.json", c.error, c.times);
        const SafeFile::ReadResult read = f.file.Read();
        EXPECT_EQ(read.status, c.status);
        if (c.status == Status::Failed) {
            EXPECT_EQ(read.error, c.error);
            EXPECT_EQ(read.problem, Engine::FileSystem::Reason(c.error));
            EXPECT_TRUE(read.text.empty());
        }
        if (c.status == Status::Text) {
            EXPECT_EQ(read.text, "old");
        }
        EXPECT_EQ(Contents(f.Path("data.json")), "old") << "a read changes nothing";
        // The file was opened unless the fault hit the open itself and was not overcome by trying
        // again. An open interrupted twice and then successful still needs exactly one close.
        const bool opened = c.op != Op::Open || c.status == Status::Text;
        EXPECT_EQ(f.fs->Count(Op::Close, "data.json"), opened ? 1 : 0)
            << "every descriptor opened is closed";
    }
}

TEST(SafeFile, WhatIsNoSuchFileIsDamagedAndNotReadIntoMemory) {
    Testing::TempDir dir;
    std::filesystem::create_directories(dir.path() / "folder");
    EXPECT_EQ(SafeFile(dir.str() + "/folder", 8).Read().status, Status::Damaged);
    // One byte above the limit of 8, the smallest size that must be refused.
    dir.Write("big", std::string(9, 'x'));
    const SafeFile::ReadResult big = SafeFile(dir.str() + "/big", 8).Read();
    EXPECT_EQ(big.status, Status::Damaged);
    EXPECT_EQ(big.problem, "it is larger than 8 bytes (it holds 9 bytes)");
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    // Reading must not wait for a writer that never comes.
    EXPECT_EQ(SafeFile(dir.str() + "/fifo", 8).Read().status, Status::Damaged);
}

TEST(SafeFile, DamagedCopiesKeepTheLastFive) {
    Testing::TempDir dir;
    SafeFile file(dir.str() + "/data.json", 64, ".damaged");
    // Seven copies for five places, so the two oldest have to drop out.
    for (int i = 1; i <= 7; ++i) {
        dir.Write("data.json", "damaged " + std::to_string(i));
        ASSERT_EQ(file.MoveAside(), 0);
        EXPECT_FALSE(std::filesystem::exists(file.path()));
    }
    for (int age = 0; age < SafeFile::kAsideCopies; ++age) {
        // Age 0 is the newest: the copies read 7, 6, 5, 4, 3.
        EXPECT_EQ(Contents(file.asidePath(age)), "damaged " + std::to_string(7 - age));
    }
    EXPECT_EQ(file.asidePath(1), dir.str() + "/data.json.damaged.1");
    EXPECT_FALSE(std::filesystem::exists(file.asidePath(SafeFile::kAsideCopies)));

    // A folder in place of a copy stops the move, and the file stays where it is.
    std::filesystem::remove(file.asidePath(4));
    // Puts a folder where the copy of age 1 would have to go when the copies move up by one.
    std::filesystem::remove(file.asidePath(2));
    std::filesystem::create_directories(file.asidePath(2));
    dir.Write("data.json", "kept");
    EXPECT_EQ(file.MoveAside(), EEXIST);
    EXPECT_EQ(Contents(file.path()), "kept");
    // A folder that cannot be looked into says so, with its own reason.
    auto fs = FaultyFileSystem::Make(dir.str());
    // The folder at age 2 is still in the way, yet the result is EACCES, because the lookup that
    // fails is reported with its own error.
    fs->Fail(Op::LinkStat, "data.json.damaged", EACCES);
    file.SetFileSystem(fs);
    EXPECT_EQ(file.MoveAside(), EACCES);
    EXPECT_EQ(Contents(file.path()), "kept");
}
