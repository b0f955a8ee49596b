/*
 * Checks that a log file which fails to open is reported once, with the system's own reason.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

TEST(Log, ALogFileThatCannotBeOpenedIsOneErrorLineWithTheSystemsReason) {
    Testing::LogCapture log;
    Testing::TempDir dir;
    // A plain file used as a folder makes the open fail with ENOTDIR.
    dir.Write("blocker", "a file where a folder should be");
    EXPECT_FALSE(Engine::Log::OpenFile(dir.str() + "/blocker/run.log"));
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("Cannot open the log file"), std::string::npos);
    EXPECT_NE(log.errors()[0].find(std::strerror(ENOTDIR)), std::string::npos) << log.errors()[0];
}

}  // namespace
