/*
 * Runs the game executable headless on a daily puzzle chosen by the clock argument, and judges it
 * by its exit code, summary line, saved files and a screenshot. The runs that play get temporary
 * data folders of their own, so no record carries over between them. Tests that need built content
 * skip themselves when the build has none.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "support/Files.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using Testing::FacetsExecutable;
using Testing::RunProcess;

bool HasContent() {
    return fs::exists(fs::path(FACETS_BUILD_DIR) / "StreamingAssets" / "Linux");
}

// The battle scene of today's puzzle, drawn on the frame given.
std::string PuzzleOf(const char* clock, const std::string& dataFolder) {
    // The picture goes into the run's own data folder, so runs given different folders can't read
    // each other's. It is taken at frame 80, inside the 90-frame run.
    const std::string shot = dataFolder + "/puzzle.png";
    const auto r = RunProcess(FacetsExecutable(),
                              {"--headless", "--daily", "--clock", clock, "--data", dataFolder,
                               "--frames", "90", "--screenshot", "80:" + shot});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const auto summary = nlohmann::json::parse(r.out, nullptr, false);
    EXPECT_EQ(summary["scene"], "BattleScene");
    EXPECT_EQ(summary["errors"], 0) << r.err;
    // A missing picture comes back as an empty string, which the caller has to rule out before
    // comparing.
    return fs::exists(shot) ? Testing::Files::Read(shot) : std::string();
}

TEST(DailyRun, DailyWithAutoplayWinsTodaysPuzzleAndPaysItsCoins) {
    if (!HasContent()) {
        GTEST_SKIP() << "this build makes no content";
    }
    // A Sunday: twenty coins.
    Testing::TempDir data;
    const auto r = RunProcess(FacetsExecutable(),
                              {"--headless", "--daily", "--autoplay=1", "--clock",
                               "2026-12-27T10:00:00", "--data", data.str(), "--frames", "6000"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto summary = nlohmann::json::parse(r.out, nullptr, false);
    EXPECT_EQ(summary["wins"], 1);
    // A new record's 100 coins plus Sunday's 20. The level below stays at 1, as a daily win
    // doesn't advance it.
    EXPECT_EQ(summary["coins"], 120);
    EXPECT_EQ(summary["level"], 1);
    EXPECT_EQ(summary["errors"], 0) << r.err;
    // Compared as exact text, so key order and spacing count too.
    EXPECT_EQ(Testing::Files::Read(data.path() / "daily.json"),
              R"({"streak":1,"last":"2026-12-27","since":"2026-12-27","won":["2026-12-27"]})");
    const std::string events = Testing::Files::Read(data.path() / "analytics.jsonl");
    EXPECT_NE(events.find(R"("name":"daily_start","params":{"ver":"1.0.0","date":"2026-12-27"})"),
              std::string::npos)
        << events;
    EXPECT_NE(events.find(R"("name":"daily_win")"), std::string::npos) << events;
}

TEST(DailyRun, TheSameDateGivesTheSamePuzzleInEveryRunAndAnotherDateAnother) {
    if (!HasContent()) {
        GTEST_SKIP() << "this build makes no content";
    }
    Testing::TempDir first, second, other;
    const std::string a = PuzzleOf("2026-12-22T08:00:00", first.str());
    const std::string b = PuzzleOf("2026-12-22T21:30:00", second.str());
    const std::string c = PuzzleOf("2026-12-23T08:00:00", other.str());
    // Without this, two runs that drew nothing would compare as equal.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

// No content check here: the refusal with exit code 2 is expected from any build.
TEST(DailyRun, DailyPlaysNoOtherLevelOrScene) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--daily", "--level", "3"},
          std::vector<std::string>{"--daily", "--scene", "MainScene"}}) {
        SCOPED_TRACE(args[1]);
        const auto r = RunProcess(FacetsExecutable(), args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("facets: --daily: "), std::string::npos) << r.err;
    }
}

}  // namespace
