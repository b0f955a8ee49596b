#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "engine/core/PersistentStorage.h"
#include "progress/SaveFile.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using Game::SaveFile;

namespace {

// Counts the commits to the persistent data folder's store while it lives.
class CommitCounter {
public:
    CommitCounter() {
        Engine::PersistentStorage::SetCommitHandler([this] { ++commits; });
    }
    ~CommitCounter() { Engine::PersistentStorage::SetCommitHandler(nullptr); }
    int commits = 0;
};

}  // namespace

// A browser copies the data folder into its storage at each commit: a save is committed once it
// is complete, never while the folder still holds a half-written or missing save.
TEST(StorageCommit, OnlyAWriteThatCompletesIsCommitted) {
    Testing::TempDir dir;
    Testing::LogCapture log;
    CommitCounter counter;
    SaveFile file(dir.str() + "/gd.json");
    ASSERT_TRUE(file.Write("first"));
    EXPECT_EQ(counter.commits, 1);

    for (SaveFile::Step step :
         {SaveFile::Step::CreateTemp, SaveFile::Step::WriteTemp, SaveFile::Step::FlushTemp,
          SaveFile::Step::CloseTemp, SaveFile::Step::Rename, SaveFile::Step::FlushFolder}) {
        SCOPED_TRACE(static_cast<int>(step));
        file.SetStepHook([step](SaveFile::Step at) { return at == step ? EIO : 0; });
        EXPECT_FALSE(file.Write("broken"));
        EXPECT_EQ(counter.commits, 1);
    }
    file.SetStepHook(nullptr);
    ASSERT_TRUE(file.Write("second"));
    EXPECT_EQ(counter.commits, 2);
}

TEST(StorageCommit, ADamagedSaveMovedAsideIsCommittedAndOneThatStaysIsNot) {
    Testing::TempDir dir;
    Testing::LogCapture log;
    CommitCounter counter;
    SaveFile file(dir.str() + "/gd.json");
    std::ofstream(file.path()) << "not json";
    file.SetAside("not json");
    EXPECT_EQ(counter.commits, 1);

    // Nothing there to move: the folder is unchanged and nothing is committed.
    SaveFile missing(dir.str() + "/none/gd.json");
    missing.SetAside("unreadable");
    EXPECT_EQ(counter.commits, 1);
}
