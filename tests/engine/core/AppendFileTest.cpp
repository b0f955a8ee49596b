/*
 * Appends lines to a log through AppendFile and compares the whole file afterwards, with disk
 * errors injected by a FaultyFileSystem where a test needs them. The rule under test is that a
 * line is either written whole or reported as failed with a reason, and that a fragment left in
 * the file never merges with a later line. The same AppendFile object stays usable after a
 * failure.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cerrno>
#include <filesystem>
#include <string>

#include "engine/core/AppendFile.h"
#include "support/FaultyFileSystem.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

using Engine::AppendFile;
using Testing::FaultyFileSystem;
using Op = Testing::FaultyFileSystem::Op;

// The folder is declared before the file system because the latter is built from its path. The
// reason for a failed append lands in problem.
struct Fixture {
    std::string Path() const { return dir.str() + "/log.jsonl"; }
    std::string Text() const { return Testing::Files::Read(Path()); }
    bool Append(AppendFile& file, const std::string& line) {
        return file.AppendLine(line, problem);
    }

    Testing::TempDir dir;
    std::shared_ptr<FaultyFileSystem> fs = FaultyFileSystem::Make(dir.str());
    std::string problem;
};

}  // namespace

TEST(AppendFile, AFileWhoseLastLineWasCutGetsTheNextLineOnALineOfItsOwn) {
    struct Case {
        const char* what;
        // Null means that no file is created, as opposed to an empty one.
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"no file", nullptr, "{\"n\":2}\n"},
        {"an empty file", "", "{\"n\":2}\n"},
        {"whole lines", "{\"n\":1}\n", "{\"n\":1}\n{\"n\":2}\n"},
        {"a cut last line", "{\"n\":1}\n{\"n\"", "{\"n\":1}\n{\"n\"\n{\"n\":2}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        if (c.before) {
            f.dir.Write("log.jsonl", c.before);
        }
        AppendFile file(f.Path(), f.fs);
        ASSERT_TRUE(f.Append(file, "{\"n\":2}")) << f.problem;
        EXPECT_EQ(f.Text(), c.after);
    }
}

TEST(AppendFile, AShortWriteIsCompletedAndAFailedOneLeavesNoPartOfItsLine) {
    Fixture f;
    f.dir.Write("log.jsonl", "{\"n\":1}\n");
    AppendFile file(f.Path(), f.fs);
    // Every write takes at most 3 bytes, without end, so the 8 bytes of a line with its newline
    // need three writes: 3, 3 and 2.
    f.fs->CutWrites("log.jsonl", 3, -1);
    ASSERT_TRUE(f.Append(file, "{\"n\":2}"));
    EXPECT_EQ(f.Text(), "{\"n\":1}\n{\"n\":2}\n");

    // A full disk halfway through a line: the part that made it is taken back.
    f.fs->Fail(Op::Write, "log.jsonl", ENOSPC, 1, 1);
    EXPECT_FALSE(f.Append(file, "{\"n\":3}"));
    EXPECT_EQ(f.problem, Engine::FileSystem::Reason(ENOSPC));
    EXPECT_EQ(f.Text(), "{\"n\":1}\n{\"n\":2}\n");
    ASSERT_TRUE(f.Append(file, "{\"n\":4}"));
    EXPECT_EQ(f.Text(), "{\"n\":1}\n{\"n\":2}\n{\"n\":4}\n");

    // When it cannot be taken back, the next line starts on a line of its own.
    f.fs->Fail(Op::Write, "log.jsonl", ENOSPC, 1, 1);
    // With the truncation failing too, the 3 bytes stay in the file, and the next append has to
    // put a newline before its own text.
    f.fs->Fail(Op::Truncate, "log.jsonl", EIO);
    EXPECT_FALSE(f.Append(file, "{\"n\":5}"));
    ASSERT_TRUE(f.Append(file, "{\"n\":6}"));
    EXPECT_EQ(f.Text(), "{\"n\":1}\n{\"n\":2}\n{\"n\":4}\n{\"n\n{\"n\":6}\n");
}

TEST(AppendFile, ALinkOrAFifoAtThePathIsNotFollowedNorWaitedOn) {
    Fixture f;
    f.dir.Write("elsewhere", "someone else's file\n");
    std::filesystem::create_symlink(f.dir.path() / "elsewhere", f.Path());
    {
        AppendFile file(f.Path());
        EXPECT_FALSE(f.Append(file, "{}"));
        EXPECT_EQ(f.problem, "it is a link, and links are not followed");
    }
    EXPECT_EQ(Testing::Files::Read(f.dir.path() / "elsewhere"), "someone else's file\n");

    std::filesystem::remove(f.Path());
    // Opening a FIFO for writing normally blocks until a reader appears, so an append that waited
    // would hang the test here.
    ASSERT_EQ(::mkfifo(f.Path().c_str(), 0600), 0);
    AppendFile file(f.Path());
    EXPECT_FALSE(f.Append(file, "{}"));
    EXPECT_EQ(f.problem, "it is not a regular file");
}

TEST(AppendFile, AFailureClosesTheFileAndTheNextLineOpensItAgain) {
    Fixture f;
    // Neither sub nor folder exists yet; the append creates them.
    AppendFile file(f.dir.str() + "/sub/folder/log.jsonl", f.fs);
    f.fs->Fail(Op::Open, "log.jsonl", EMFILE);
    EXPECT_FALSE(f.Append(file, "{\"n\":1}"));
    EXPECT_EQ(f.problem, Engine::FileSystem::Reason(EMFILE));
    ASSERT_TRUE(f.Append(file, "{\"n\":2}"));
    ASSERT_TRUE(f.Append(file, "{\"n\":3}"));
    EXPECT_EQ(Testing::Files::Read(f.dir.path() / "sub/folder/log.jsonl"),
              "{\"n\":2}\n{\"n\":3}\n");
    // One open failed and one worked; the third line reuses the open file.
    EXPECT_EQ(f.fs->Count(Op::Open, "log.jsonl"), 2) << "open once it works, then kept open";
}
