/*
 * Runs the game's executable as a child process and checks its exit code and both output streams.
 * A bad option value must stop the program with code 2, whereas a screenshot that fails during a
 * run leaves the code at 0 and is counted in the JSON summary. Each test works in its own
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using Testing::FacetsExecutable;
using Testing::RunProcess;

// Values that used to slip through (an empty folder meaning the player's own, a folder read as
// an empty script, a frame count beyond any run) or that were refused with 300-digit
// floating-point bounds: each is one line in whole numbers and exit code 2.
TEST(OptionBounds, ValuesOutOfRangeOrEmptyExitWithTwoAndOneLineInWholeNumbers) {
    Testing::TempDir dir;
    const std::string fifo = dir.str() + "/script.fifo";
    // Opening a FIFO for reading normally blocks until a writer comes, and none does here, so the
    // program has to refuse the path rather than wait on it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The limits are probed one step outside: 0 and 10000 for levels 1 to 9999, 2147483648 for
    // frames. 1e3 is refused for its notation, although 1000 would be in range.
    const std::vector<Case> cases = {
        {{"--data", ""}, "facets: --data: the value is empty\n"},
        {{"--content", ""}, "facets: --content: the value is empty\n"},
        {{"--script", dir.str()},
         "facets: --script: " + dir.str() + " is a folder, not a script file\n"},
        {{"--script", fifo}, "facets: --script: " + fifo + " is not a regular file\n"},
        {{"--frames", "99999999999999999999999"},
         "facets: --frames: \"99999999999999999999999\" is not a whole number from 0 to "
         "2147483647\n"},
        {{"--frames", "2147483648"},
         "facets: --frames: \"2147483648\" is not a whole number from 0 to 2147483647\n"},
        {{"--frames", "1e3"},
         "facets: --frames: \"1e3\" is not a whole number from 0 to 2147483647\n"},
        {{"--level", "0"}, "facets: --level: \"0\" is not a whole number from 1 to 9999\n"},
        {{"--level", "1e400"}, "facets: --level: \"1e400\" is not a whole number from 1 to 9999\n"},
        {{"--level", "10000"}, "facets: --level: \"10000\" is not a whole number from 1 to 9999\n"},
        {{"--level", "2147483647"},
         "facets: --level: \"2147483647\" is not a whole number from 1 to 9999\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + c.args.back());
        std::vector<std::string> args = c.args;
        // Put in front so that the option and its value stay next to each other.
        args.insert(args.begin(), "--headless");
        const auto r = RunProcess(FacetsExecutable(), args);
        EXPECT_EQ(r.exitCode, 2);
        // Compares the whole stream, so one extra log line fails the case.
        EXPECT_EQ(r.err, c.message);
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST(OptionBounds, AScreenshotThatCannotBeWrittenIsAnError) {
    // This device can be opened, but writes to it fail for lack of space, so the error arises
    // while the picture is being written.
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full to fill";
    }
    Testing::TempDir dir;
    const auto r = RunProcess(FacetsExecutable(), {"--headless", "--frames", "4", "--data",
                                                   dir.str(), "--screenshot", "3:/dev/full"});
    // Stops here on failure, since the output may then hold no JSON to parse.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["errors"], 1);
    EXPECT_NE(r.err.find("[error] The screenshot /dev/full cannot be written: No space left on "
                         "device"),
              std::string::npos)
        << r.err;
}

}  // namespace
