// The save on a disk that fails: reads the system cannot serve, full disks, read-only folders,
// and what the player is told. Nothing that was saved is ever lost, and nothing is granted
// twice.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "ProgressRun.h"
#include "engine/core/Record.h"
#include "engine/scene/LocalClock.h"
#include "progress/GameManager.h"
#include "support/FaultyFileSystem.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using Engine::LocalClock;
using Game::GameData;
using Game::GameManager;
using Game::StorageNotice;
using Testing::FaultyFileSystem;
using ::testing::HasSubstr;
using Testing::ReadFile;
using Op = Testing::FaultyFileSystem::Op;

namespace {

double Today() {
    return LocalClock::FromCivil(2026, 3, 10, 10);
}

// A player far into the game: level 150, 900 coins, adverts removed, signed in today.
std::string Veteran() {
    GameData data;
    data.Coin = 900;
    data.Level = 150;
    data.HasAds = false;
    const int day = static_cast<int>(Today() / 86400) + 1;
    data.LoginDate = day;
    data.SignInDays = day + 1;
    data.SignInProgress = 3;
    return Engine::Record::ToJson(data);
}

std::vector<StorageNotice> Notices(GameManager& gm) {
    std::vector<StorageNotice> notices;
    while (const std::optional<StorageNotice> notice = gm.TakeStorageNotice()) {
        notices.push_back(*notice);
    }
    return notices;
}

// One start on the folder through the file system given (the machine's own when none).
struct Start {
    Start(const Testing::TempDir& dir, std::shared_ptr<Engine::FileSystem> fs = nullptr)
        : run(dir.str(), Today()) {
        run.manager().saveFile().SetFileSystem(fs);
        run.manager().preferencesFile().SetFileSystem(fs);
        run.Load();
    }
    GameManager& gm() { return run.manager(); }

    Testing::ProgressRun run;
};

}  // namespace

TEST(Storage, ASaveTheSystemFailsToReadIsKeptUntouchedAndReadAgainAtTheNextStart) {
    struct Case {
        const char* what;
        Op op;
        int error;
    };
    const Case cases[] = {
        {"EIO opening", Op::Open, EIO},       {"EMFILE opening", Op::Open, EMFILE},
        {"ENFILE opening", Op::Open, ENFILE}, {"ENOMEM opening", Op::Open, ENOMEM},
        {"EACCES opening", Op::Open, EACCES}, {"EIO reading", Op::Read, EIO},
        {"ENOMEM reading", Op::Read, ENOMEM}, {"EIO asking its size", Op::Stat, EIO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Testing::TempDir dir;
        dir.Write("gd.json", Veteran());
        Testing::LogCapture log;
        {
            auto fs = FaultyFileSystem::Make(dir.str());
            fs->Fail(c.op, "gd.json", c.error, -1);
            Start start(dir, fs);
            GameManager& gm = start.gm();
            ASSERT_TRUE(gm.IsLoaded());
            // The run plays on a record of its own, and keeps it to itself.
            EXPECT_EQ(gm.GD().Level, 1);
            gm.CurrentLevel = 1;
            gm.RecordWin();
            gm.AddCoins(50);
            EXPECT_FALSE(gm.Save());
            start.run.runtime().Step(5);
            EXPECT_EQ(ReadFile(dir.str() + "/gd.json"), Veteran());
            EXPECT_FALSE(std::filesystem::exists(dir.path() / "gd.json.corrupt"));
            EXPECT_EQ(fs->Count(Op::Rename, "gd.json"), 0) << "nothing is written over it";
            EXPECT_EQ(Notices(gm), std::vector<StorageNotice>{StorageNotice::NotLoaded});
            ASSERT_EQ(log.errors().size(), 1u);
            EXPECT_EQ(log.errors()[0],
                      fmt::format("The save file \"{}/gd.json\" cannot be read ({}); it is kept "
                                  "as it is and read again at the next start, and until then "
                                  "the game plays on a new record that is not saved",
                                  dir.str(), Engine::FileSystem::Reason(c.error)));
        }
        Start next(dir);
        EXPECT_EQ(Engine::Record::ToJson(next.gm().GD()), Veteran());
        EXPECT_TRUE(Notices(next.gm()).empty());
    }
}

TEST(Storage, AnInterruptedReadIsTriedAgainAndLoadsTheRecord) {
    for (int error : {EINTR, EAGAIN}) {
        SCOPED_TRACE(Engine::FileSystem::Reason(error));
        Testing::TempDir dir;
        dir.Write("gd.json", Veteran());
        Testing::LogCapture log;
        auto fs = FaultyFileSystem::Make(dir.str());
        fs->Fail(Op::Open, "gd.json", error, 2);
        fs->Fail(Op::Read, "gd.json", error, 2);
        Start start(dir, fs);
        EXPECT_EQ(Engine::Record::ToJson(start.gm().GD()), Veteran());
        EXPECT_TRUE(log.errors().empty());
        EXPECT_TRUE(Notices(start.gm()).empty());
    }
}

// A full disk or a read-only folder: every save tries again, the player is told once per cause
// in plain words, the log says each cause once, and once the disk takes the file again it holds
// everything that was won meanwhile.
TEST(Storage, FailedSavesAreToldOncePerCauseTriedAgainAndLoseNothing) {
    struct Case {
        const char* what;
        Op op;
        const char* suffix;
        int error;
        StorageNotice notice;
    };
    const Case cases[] = {
        {"a full disk", Op::Write, "gd.json.tmp", ENOSPC, StorageNotice::StorageFull},
        {"a full quota", Op::Sync, "gd.json.tmp", EDQUOT, StorageNotice::StorageFull},
        {"a read-only folder", Op::Open, "gd.json.tmp", EROFS, StorageNotice::ReadOnly},
        {"a folder without write permission", Op::Open, "gd.json.tmp", EACCES,
         StorageNotice::ReadOnly},
        {"a failing disk", Op::Sync, "gd.json.tmp", EIO, StorageNotice::SaveFailed},
        {"a failing rename", Op::Rename, "gd.json", EIO, StorageNotice::SaveFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Testing::TempDir dir;
        dir.Write("gd.json", Veteran());
        Testing::LogCapture log;
        auto fs = FaultyFileSystem::Make(dir.str());
        auto start = std::make_unique<Start>(dir, fs);
        GameManager& gm = start->gm();
        fs->Fail(c.op, c.suffix, c.error, -1);
        for (int level = 150; level < 153; ++level) {
            gm.CurrentLevel = level;
            EXPECT_TRUE(gm.RecordWin().levelUp);
        }
        EXPECT_EQ(ReadFile(dir.str() + "/gd.json"), Veteran()) << "the last save is kept";
        EXPECT_EQ(fs->Count(c.op, c.suffix), 3) << "every save tries again";
        EXPECT_EQ(Notices(gm), std::vector<StorageNotice>{c.notice});
        ASSERT_EQ(log.errors().size(), 1u) << "one line for the cause";
        EXPECT_THAT(log.errors().front(), HasSubstr(Engine::FileSystem::Reason(c.error)));

        // A cause of another kind is told too, once.
        fs->Heal();
        fs->Fail(Op::Sync, "gd.json.tmp", c.error == EIO ? ENOSPC : EIO, -1);
        gm.CurrentLevel = 153;
        gm.RecordWin();
        gm.Save();
        EXPECT_EQ(Notices(gm).size(), 1u);
        EXPECT_EQ(log.errors().size(), 2u);

        fs->Heal();
        gm.CurrentLevel = 154;
        gm.RecordWin();
        EXPECT_TRUE(Notices(gm).empty());
        start.reset();
        Start next(dir);
        EXPECT_EQ(next.gm().GD().Level, 155);
        EXPECT_EQ(next.gm().GD().Coin, 900 + 5 * GameManager::kWinCoins);
        EXPECT_FALSE(next.gm().GD().HasAds);
    }
}

// Finding the save on the disk after a power loss takes both flushes: the temporary file's
// before the rename, the folder's after it.
TEST(Storage, ASaveFlushesTheTemporaryFileBeforeTheRenameAndTheFolderAfterIt) {
    Testing::TempDir dir;
    dir.Write("gd.json", Veteran());
    auto fs = FaultyFileSystem::Make(dir.str());
    Start start(dir, fs);
    fs->ClearCalls();
    start.gm().CurrentLevel = 150;
    start.gm().RecordWin();
    EXPECT_EQ(
        fs->Trace({Op::Sync, Op::Rename}),
        (std::vector<std::string>{"sync gd.json.tmp", "rename gd.json.tmp>gd.json", "sync ."}));
}

// The preferences beside the save go the same way: written as the save is, and kept as they are
// when the system fails to read them.
TEST(Storage, ThePreferencesAreWrittenAsTheSaveIsAndKeptWhenTheSystemFailsToReadThem) {
    const std::string mine = "{\"Vibration\":false,\"ColourBlindMarks\":true}";
    Testing::TempDir dir;
    dir.Write("preferences.json", mine);
    Testing::LogCapture log;
    {
        auto fs = FaultyFileSystem::Make(dir.str());
        fs->Fail(Op::Read, "preferences.json", EIO, -1);
        Start start(dir, fs);
        EXPECT_TRUE(start.gm().Prefs().Vibration) << "the defaults, for this run";
        start.gm().Prefs().ColourBlindMarks = false;
        EXPECT_FALSE(start.gm().SavePreferences());
        EXPECT_EQ(ReadFile(dir.str() + "/preferences.json"), mine);
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_THAT(log.errors()[0],
                    HasSubstr("The preferences file \"" + dir.str() +
                              "/preferences.json\" cannot be read (Input/output error); it is "
                              "kept as it is and read again at the next start, and until then "
                              "the default preferences are used and not saved"));
    }
    auto fs = FaultyFileSystem::Make(dir.str());
    Start next(dir, fs);
    EXPECT_FALSE(next.gm().Prefs().Vibration);
    fs->ClearCalls();
    next.gm().Prefs().Vibration = true;
    ASSERT_TRUE(next.gm().SavePreferences());
    EXPECT_EQ(fs->Trace({Op::Sync, Op::Rename}),
              (std::vector<std::string>{"sync preferences.json.tmp",
                                        "rename preferences.json.tmp>preferences.json", "sync ."}));
}
