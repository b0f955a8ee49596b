/*
 * Puts SaveFile through writes, reads and moves in real temporary folders, then compares the bytes
 * on disk with the returned status and the logged errors. Write failures are staged with a step
 * hook, which can stop a write at a chosen step with a chosen errno, so no disk has to fail. The
 * rule behind the checks is that a save file holds the old text or the new one, and that a cause
 * is logged once however often the write is repeated.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "ProgressRun.h"
#include "progress/SaveFile.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using Game::SaveFile;
using Status = Game::SaveFile::ReadResult::Status;
using ::testing::HasSubstr;
using Testing::ReadFile;

namespace {

// The failure test decides with step >= Step::Rename whether the new text is in place, so it
// depends on the order of the enum's values and not on the order of this list.
const SaveFile::Step kSteps[] = {SaveFile::Step::CreateTemp, SaveFile::Step::WriteTemp,
                                 SaveFile::Step::FlushTemp,  SaveFile::Step::CloseTemp,
                                 SaveFile::Step::Rename,     SaveFile::Step::FlushFolder};

// Fails the write with `error` right after `failing` has succeeded.
SaveFile::StepHook FailAfter(SaveFile::Step failing, int error) {
    // Zero lets the write go on. The hook stays in place, so later writes fail at the same step
    // until SetStepHook is called again.
    return [failing, error](SaveFile::Step step) { return step == failing ? error : 0; };
}

}  // namespace

TEST(SaveFile, WritesWholeTextAndLeavesNoTemporaryFile) {
    Testing::TempDir dir;
    Testing::LogCapture log;
    SaveFile file(dir.str() + "/gd.json");
    EXPECT_EQ(file.Read().status, Status::Missing);

    // The first text is the longer one on purpose: written over in place without being cut, the
    // file would read "second longer text".
    ASSERT_TRUE(file.Write("first, longer text"));
    ASSERT_TRUE(file.Write("second"));
    const SaveFile::ReadResult read = file.Read();
    EXPECT_EQ(read.status, Status::Text);
    EXPECT_EQ(read.text, "second");
    EXPECT_FALSE(std::filesystem::exists(file.tempPath()));
    EXPECT_THAT(log.entries(), ::testing::IsEmpty());
}

TEST(SaveFile, FailureAfterAnyStepLeavesOldOrNewFileAndTheNextWriteWorks) {
    // Each step gets a folder, a log and a SaveFile of its own, because an error already logged
    // for one cause would not be logged again.
    for (SaveFile::Step step : kSteps) {
        SCOPED_TRACE(static_cast<int>(step));
        Testing::TempDir dir;
        Testing::LogCapture log;
        SaveFile file(dir.str() + "/gd.json");
        ASSERT_TRUE(file.Write("old"));

        file.SetStepHook(FailAfter(step, EIO));
        EXPECT_FALSE(file.Write("new"));
        // The hook speaks up after its step is done, so a failure at Rename already finds "new" in
        // the file. CreateTemp to CloseTemp leave "old"; Rename and FlushFolder leave "new",
        // although Write returns false for all six.
        const bool replaced = step >= SaveFile::Step::Rename;
        EXPECT_EQ(ReadFile(file.path()), replaced ? "new" : "old");
        EXPECT_FALSE(std::filesystem::exists(file.tempPath()));
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_THAT(log.errors()[0], HasSubstr("Could not save \"" + file.path() + "\""));
        EXPECT_THAT(log.errors()[0], HasSubstr(replaced ? "may not survive a power loss"
                                                        : "the previous save is kept"));

        // The same object is used again: a failed write must not block the ones after it.
        file.SetStepHook(nullptr);
        EXPECT_TRUE(file.Write("again"));
        EXPECT_EQ(ReadFile(file.path()), "again");
    }
}

TEST(SaveFile, FolderProblemsAreReportedOncePerRun) {
    Testing::TempDir dir;
    Testing::LogCapture log;
    // A plain file in the middle of the path makes creating the folder fail for every user, which
    // missing permissions would not do for root.
    dir.Write("blocker", "a file where the folder should be");
    SaveFile blocked(dir.str() + "/blocker/data/gd.json");
    blocked.MakeFolder();
    EXPECT_FALSE(blocked.Write("x"));
    EXPECT_FALSE(blocked.Write("x"));
    EXPECT_EQ(blocked.Read().status, Status::Missing);
    // One error stands for three failures: the MakeFolder call and both writes.
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_THAT(log.errors()[0],
                HasSubstr("Cannot make the data folder \"" + dir.str() + "/blocker/data\""));
    EXPECT_THAT(log.errors()[0], HasSubstr("progress will not be saved"));

    // A folder that takes no files (as a read-only one does) is also reported once, and so is
    // every other cause of a failed write, however often saving is tried again.
    log.Clear();
    SaveFile readOnly(dir.str() + "/gd.json");
    readOnly.SetStepHook(
        [](SaveFile::Step step) { return step == SaveFile::Step::CreateTemp ? EROFS : 0; });
    EXPECT_FALSE(readOnly.Write("x"));
    EXPECT_FALSE(readOnly.Write("x"));
    EXPECT_EQ(readOnly.lastError(), EROFS);
    readOnly.SetStepHook(FailAfter(SaveFile::Step::WriteTemp, ENOSPC));
    EXPECT_FALSE(readOnly.Write("x"));
    EXPECT_FALSE(readOnly.Write("x"));
    readOnly.SetStepHook(FailAfter(SaveFile::Step::FlushTemp, EIO));
    EXPECT_FALSE(readOnly.Write("x"));
    // ENOSPC comes back after EIO and must stay silent, so remembering just the latest cause would
    // not be enough. The six failed writes give three errors, while lastError still follows the
    // latest failure.
    readOnly.SetStepHook(FailAfter(SaveFile::Step::WriteTemp, ENOSPC));
    EXPECT_FALSE(readOnly.Write("x"));
    EXPECT_EQ(readOnly.lastError(), ENOSPC);
    ASSERT_EQ(log.errors().size(), 3u);
    EXPECT_THAT(log.errors()[0], HasSubstr("Cannot write in the data folder \"" + dir.str()));
    EXPECT_THAT(log.errors()[1], HasSubstr("writing the temporary file: No space left on device"));
    EXPECT_THAT(log.errors()[2], HasSubstr("flushing the temporary file: Input/output error"));
    EXPECT_FALSE(std::filesystem::exists(readOnly.path()));
    readOnly.SetStepHook(nullptr);
    EXPECT_TRUE(readOnly.Write("x"));
    EXPECT_EQ(readOnly.lastError(), 0);
}

TEST(SaveFile, RefusesWhatIsNoSaveFileWithoutReadingIt) {
    Testing::TempDir dir;
    std::filesystem::create_directories(dir.path() / "folder" / "gd.json");
    const SaveFile::ReadResult folder = SaveFile(dir.str() + "/folder/gd.json").Read();
    EXPECT_EQ(folder.status, Status::Unreadable);
    EXPECT_THAT(folder.problem, HasSubstr("not a regular file"));

    // The limit itself is allowed: 65536 bytes are read as text below, and one more is refused
    // with its size in the message.
    dir.Write("big/gd.json", std::string(SaveFile::kMaxBytes + 1, ' '));
    const SaveFile::ReadResult big = SaveFile(dir.str() + "/big/gd.json").Read();
    EXPECT_EQ(big.status, Status::Unreadable);
    EXPECT_THAT(big.problem, HasSubstr("65537 bytes"));
    EXPECT_TRUE(big.text.empty());

    dir.Write("limit/gd.json", std::string(SaveFile::kMaxBytes, ' '));
    EXPECT_EQ(SaveFile(dir.str() + "/limit/gd.json").Read().status, Status::Text);
}

TEST(SaveFile, SetAsideReplacesAnOlderCopy) {
    Testing::TempDir dir;
    Testing::LogCapture log;
    SaveFile file(dir.str() + "/gd.json");
    dir.Write("gd.json", "{broken");
    // The older copy has other contents, so finding "{broken" there afterwards proves that it was
    // replaced.
    dir.Write("gd.json.corrupt", "an older broken file");

    file.SetAside("not valid JSON");
    EXPECT_EQ(ReadFile(file.asidePath()), "{broken");
    // Missing shows that the file was moved and not copied, which leaves the path free for the new
    // record.
    EXPECT_EQ(file.Read().status, Status::Missing);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0], "The save file \"" + file.path() +
                                   "\" cannot be read (not valid JSON); it was moved to \"" +
                                   file.asidePath() + "\" and a new record was started");
    EXPECT_TRUE(file.Write("fresh"));
}

TEST(SaveFile, AFileThatCannotBeSetAsideIsNeverOverwritten) {
    Testing::TempDir dir;
    Testing::LogCapture log;
    SaveFile file(dir.str() + "/gd.json");
    dir.Write("gd.json", "{broken");
    // This makes gd.json.corrupt a folder with something in it, which a rename cannot replace with
    // a file.
    dir.Write("gd.json.corrupt/occupied", "a folder in the way");

    file.SetAside("not valid JSON");
    // The folder would take the write, but the damaged file is still the sole copy of the player's
    // record, so Write has to refuse.
    EXPECT_FALSE(file.Write("fresh"));
    EXPECT_EQ(ReadFile(file.path()), "{broken");
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_THAT(log.errors()[0], HasSubstr("cannot be moved to"));
    EXPECT_THAT(log.errors()[0], HasSubstr("progress will not be saved"));
}
