// A save killed at any point must leave a file that loads as the old record or the new one.
// Each case saves in a child process and kills it; the parent then starts the game on the
// folder the child left.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <string>

#include "ProgressRun.h"
#include "engine/core/Record.h"
#include "engine/scene/LocalClock.h"
#include "progress/SaveFile.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using Game::GameData;
using Game::SaveFile;

namespace {

const double kToday = Engine::LocalClock::FromCivil(2026, 3, 10, 10);

std::string RecordWithCoins(int coins) {
    GameData data;
    data.Coin = coins;
    return Engine::Record::ToJson(data);
}

// Starts the game on the folder and returns the coins of the record it loaded, after checking
// that the file was taken as it was: no error, nothing set aside.
int LoadedCoins(const Testing::TempDir& dir) {
    Testing::LogCapture log;
    Testing::ProgressRun run(dir.str(), kToday);
    run.Load();
    EXPECT_THAT(log.errors(), ::testing::IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "gd.json.corrupt"));
    // A temporary file left by the crash does not get in the way of the next save.
    EXPECT_TRUE(run.manager().Save());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "gd.json.tmp"));
    return run.manager().IsLoaded() ? run.manager().GD().Coin : -1;
}

}  // namespace

TEST(CrashSafety, KilledAfterEachStepOfASave) {
    const SaveFile::Step steps[] = {SaveFile::Step::CreateTemp, SaveFile::Step::WriteTemp,
                                    SaveFile::Step::FlushTemp,  SaveFile::Step::CloseTemp,
                                    SaveFile::Step::Rename,     SaveFile::Step::FlushFolder};
    for (SaveFile::Step killedAfter : steps) {
        SCOPED_TRACE(static_cast<int>(killedAfter));
        Testing::TempDir dir;
        const std::string path = dir.str() + "/gd.json";
        ASSERT_TRUE(SaveFile(path).Write(RecordWithCoins(1)));

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SaveFile file(path);
            file.SetStepHook([killedAfter](SaveFile::Step step) {
                if (step == killedAfter) {
                    ::kill(::getpid(), SIGKILL);
                }
                return 0;
            });
            file.Write(RecordWithCoins(2));
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        EXPECT_EQ(LoadedCoins(dir), killedAfter >= SaveFile::Step::Rename ? 2 : 1);
    }
}

TEST(CrashSafety, KilledWhileSavingInALoop) {
    // The child saves records with 1, 2, 3… coins and reports each finished save on a pipe; the
    // parent kills it after a few reports, wherever it then is within its next save.
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        Testing::TempDir dir;
        const std::string path = dir.str() + "/gd.json";
        ASSERT_TRUE(SaveFile(path).Write(RecordWithCoins(0)));
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            SaveFile file(path);
            for (int coins = 1;; ++coins) {
                const char done = 's';
                if (!file.Write(RecordWithCoins(coins)) || ::write(pipeEnds[1], &done, 1) != 1) {
                    ::_exit(1);
                }
            }
        }
        ::close(pipeEnds[1]);
        const int finished = 1 + round % 3;
        int reported = 0;
        char buffer = 0;
        while (reported < finished && ::read(pipeEnds[0], &buffer, 1) == 1) {
            ++reported;
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(pipeEnds[0]);
        ASSERT_EQ(reported, finished) << "the child stopped saving";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        EXPECT_GE(LoadedCoins(dir), finished);
    }
}
