/*
 * Runs the executable with good and bad options and checks what a calling program can see: the
 * exit code, standard output, the error stream and the log file. Good runs exit with 0 and print
 * their summary as JSON, bad option values exit with 2 and print only an error, and a run without
 * its content exits with 1.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using Testing::FacetsExecutable;
using Testing::RunProcess;

TEST(CommandLine, HeadlessRunPrintsOneSummaryLine) {
    Testing::TempDir data;
    const auto r =
        RunProcess(FacetsExecutable(), {"--headless", "--frames", "5", "--data", data.str(),
                                        "--clock", "2026-12-22T10:00:00", "--lang", "en_US"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto newline = r.out.find('\n');
    ASSERT_NE(newline, std::string::npos);
    // The first newline must also be the last character, which rules out both a second line and
    // text without a line end.
    EXPECT_EQ(newline + 1, r.out.size()) << "exactly one line: " << r.out;
    const auto summary = nlohmann::json::parse(r.out);
    EXPECT_EQ(summary["frames"], 5);
    for (const char* key : {"scene", "current_level", "level", "coins", "wins", "errors"}) {
        EXPECT_TRUE(summary.contains(key)) << key;
    }
    EXPECT_EQ(summary["errors"], 0) << r.err;
}

TEST(CommandLine, BadInputExitsWithTwoAndSaysWhy) {
    struct Case {
        std::vector<std::string> args;
        std::string mention;
    };
    // Several values are near misses: 2026-02-30 has the right form but is no day of the calendar,
    // and "Ready" differs only in its capital from the mode "ready" that is accepted.
    const std::vector<Case> cases = {
        {{"--no-such-option"}, "no-such-option"},
        {{"--frames", "many"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--clock", "2026-02-30T10:00:00"}, "--clock"},
        {{"--clock", "yesterday"}, "--clock"},
        {{"--ads", "sometimes"}, "--ads"},
        {{"--ads", "Ready"}, "--ads"},
        {{"--autoplay=0"}, "--autoplay"},
        {{"--autoplay=three"}, "--autoplay"},
        {{"--autoplay=-1"}, "--autoplay"},
        {{"--screen", "1080"}, "--screen"},
        {{"--screen", "0x100"}, "--screen"},
        {{"--screen", "1080x99999"}, "--screen"},
        {{"--safe-area", "96"}, "--safe-area"},
        {{"--safe-area", "96,-4"}, "--safe-area"},
        {{"--dpi", "0"}, "--dpi"},
        {{"--dpi", "dense"}, "--dpi"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "--headless");
        const auto r = RunProcess(FacetsExecutable(), args);
        EXPECT_EQ(r.exitCode, 2) << c.args.front();
        EXPECT_NE(r.err.find(c.mention), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST(CommandLine, EveryAdsModeRuns) {
    for (const char* mode : {"ready", "nofill", "fail-init"}) {
        Testing::TempDir data;
        const auto r = RunProcess(FacetsExecutable(), {"--headless", "--frames", "30", "--data",
                                                       data.str(), "--ads", mode});
        EXPECT_EQ(r.exitCode, 0) << mode << ": " << r.err;
        EXPECT_EQ(nlohmann::json::parse(r.out)["errors"], 0) << mode << ": " << r.err;
    }
}

TEST(CommandLine, LogFileReceivesTheLogLines) {
    Testing::TempDir dir;
    const std::string log = dir.str() + "/run.log";
    // The content folder does not exist, which makes sure that there is an error to log. The
    // options themselves are valid, hence exit code 1 and not 2.
    const auto r =
        RunProcess(FacetsExecutable(), {"--headless", "--frames", "2", "--data", dir.str(), "--log",
                                        log, "--content", dir.str() + "/missing"});
    EXPECT_EQ(r.exitCode, 1);
    std::ifstream in(log);
    std::string line;
    std::getline(in, line);
    // rfind with position 0 can match only at the start, so this asks whether the first log line
    // begins with the text; the path after it is left open.
    EXPECT_EQ(line.rfind("[error] No scenes in ", 0), 0u) << line;
}

}  // namespace
