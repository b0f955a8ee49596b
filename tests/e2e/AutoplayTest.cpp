#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "services/AnalyticsLog.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using Testing::FacetsExecutable;
using Testing::RunProcess;

bool HasContent() {
    return fs::exists(fs::path(FACETS_BUILD_DIR) / "StreamingAssets" / "Linux");
}

std::vector<nlohmann::json> Events(const fs::path& file) {
    const Services::AnalyticsLog::Contents log = Services::AnalyticsLog::Read(file.string());
    EXPECT_EQ(log.skipped, 0u) << "every line of the log is an event";
    EXPECT_TRUE(log.problem.empty()) << log.problem;
    return log.events;
}

// A new player's whole way from the preload through the cover, the sign-in popup (declined) and
// the level select into two levels, played by the built-in player with real touches.
TEST(Autoplay, TheBuiltInPlayerWinsTwoLevelsFromTheFirstScreenWithoutAnError) {
    if (!HasContent()) {
        GTEST_SKIP() << "this build makes no content";
    }
    Testing::TempDir data;
    const auto r = RunProcess(FacetsExecutable(),
                              {"--headless", "--frames", "6000", "--data", data.str(), "--lang",
                               "en_US", "--clock", "2026-12-22T10:00:00", "--autoplay=2"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto summary = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_TRUE(summary.is_object()) << r.out;
    EXPECT_LT(summary["frames"], 6000) << "the player ends the run itself";
    EXPECT_EQ(summary["scene"], "BattleScene");
    EXPECT_EQ(summary["wins"], 2);
    EXPECT_EQ(summary["level"], 3);
    EXPECT_EQ(summary["current_level"], 2);
    // A new record's 100 coins and 5 for each new level: the player buys nothing.
    EXPECT_EQ(summary["coins"], 110);
    EXPECT_EQ(summary["errors"], 0) << r.err;

    int levelUps = 0;
    for (const nlohmann::json& e : Events(data.path() / "analytics.jsonl")) {
        EXPECT_EQ(e["event"], "level_up") << e.dump();
        levelUps += e["event"] == "level_up" ? 1 : 0;
    }
    EXPECT_EQ(levelUps, 2);
}

}  // namespace

// The built-in player taps what a finger would, on a screen of any size and shape: a tall
// phone's, a tablet's and a landscape window's, where the buttons lie beyond the design's
// 720 x 1280 pixels.
TEST(Autoplay, TheBuiltInPlayerWinsOnEveryScreenShape) {
    if (!HasContent()) {
        GTEST_SKIP() << "this build makes no content";
    }
    for (const char* screen : {"1080x2400", "1536x2048", "1280x720"}) {
        SCOPED_TRACE(screen);
        Testing::TempDir data;
        const auto r = RunProcess(
            FacetsExecutable(), {"--headless", "--frames", "6000", "--data", data.str(), "--screen",
                                 screen, "--clock", "2026-12-22T10:00:00", "--autoplay=1"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto summary = nlohmann::json::parse(r.out, nullptr, false);
        ASSERT_TRUE(summary.is_object()) << r.out;
        EXPECT_EQ(summary["wins"], 1);
        EXPECT_EQ(summary["errors"], 0) << r.err;
    }
}
