/*
 * Runs the game executable as a child process with no window and judges it from outside, by exit
 * code, standard output, standard error and the files it leaves. Each test works in its own
 * temporary directory. Good runs must exit with 0 and write decodable pictures; runs with bad
 * arguments must exit with 2, name the cause on standard error and print nothing on standard
 * output.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/render/Texture2D.h"
#include "support/Files.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using Testing::FacetsExecutable;
using Testing::RunProcess;

// The decoder's reason is dropped here, so a failure shows only as a null pointer, which callers
// must test before reading sizes.
std::shared_ptr<Engine::Texture2D> ReadPng(const std::filesystem::path& path) {
    std::string error;
    return Engine::Texture2D::Decode(Testing::Files::Read(path), error);
}

TEST(ScreenshotAndScript, ScreenshotsOfTheAskedFramesAreWrittenAtDesignSize) {
    Testing::TempDir dir;
    const auto first = dir.path() / "first.png";
    const auto second = dir.path() / "second.png";
    // Each request is a frame number, a colon and a path. Six frames are enough to reach both 3
    // and 5.
    const auto r = RunProcess(FacetsExecutable(),
                              {"--headless", "--frames", "6", "--data", dir.str(), "--screenshot",
                               "3:" + first.string(), "--screenshot", "5:" + second.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const auto& path : {first, second}) {
        const auto png = ReadPng(path);
        ASSERT_TRUE(png) << path;
        EXPECT_EQ(png->width(), 720);
        EXPECT_EQ(png->height(), 1280);
    }
}

TEST(ScreenshotAndScript, ScriptLinesTakeScreenshotsAndQuit) {
    Testing::TempDir dir;
    const auto shot = dir.path() / "scripted.png";
    const auto late = dir.path() / "never.png";
    const auto script = dir.Write("session.jsonl",
                                  "{\"frame\": 2, \"touch\": \"down\", \"x\": 360, \"y\": 1000}\n"
                                  "{\"frame\": 4, \"screenshot\": \"" +
                                      shot.string() +
                                      "\"}\n"
                                      "{\"frame\": 7, \"quit\": true}\n");
    // The script quits at frame 7, well before the limit of 100, so the picture asked for at frame
    // 50 is never due.
    const auto r = RunProcess(FacetsExecutable(),
                              {"--headless", "--frames", "100", "--data", dir.str(), "--script",
                               script.string(), "--screenshot", "50:" + late.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto summary = nlohmann::json::parse(r.out);
    EXPECT_EQ(summary["frames"], 7);
    EXPECT_EQ(summary["errors"], 0) << r.err;
    EXPECT_TRUE(ReadPng(shot));
    EXPECT_FALSE(std::filesystem::exists(late));
    // The missed picture is a warning that names its path; it leaves the exit code and the error
    // count at 0.
    EXPECT_NE(r.err.find("[warning] The screenshot " + late.string()), std::string::npos) << r.err;
}

TEST(ScreenshotAndScript, BadValuesExitWithTwoAndSayWhy) {
    Testing::TempDir dir;
    const auto badScript = dir.Write("bad.jsonl",
                                     "{\"frame\": 1, \"quit\": true}\n"
                                     "{\"frame\": 2, \"touch\": \"down\"}\n");
    struct Case {
        std::vector<std::string> args;
        std::string mention;
    };
    const std::vector<Case> cases = {
        {{"--screenshot", "shot.png"}, "--screenshot"},
        {{"--screenshot", "0:shot.png"}, "--screenshot"},
        {{"--screenshot", "-3:shot.png"}, "--screenshot"},
        {{"--screenshot", "12:"}, "--screenshot"},
        {{"--screenshot", "x1:shot.png"}, "--screenshot"},
        {{"--script", (dir.path() / "missing.jsonl").string()}, "cannot be read"},
        {{"--script", badScript.string()}, "line 2"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // The flag goes in at the front, which keeps the bad value last in the list.
        args.insert(args.begin(), "--headless");
        const auto r = RunProcess(FacetsExecutable(), args);
        EXPECT_EQ(r.exitCode, 2) << c.args.back();
        EXPECT_NE(r.err.find(c.mention), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

}  // namespace
