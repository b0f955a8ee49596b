/*
 * Runs the executable from its start to a scene or to a won level and checks the exit code and the
 * JSON summary it prints. The boot tests let the run end at a named scene, so the summary's frame
 * count tells how long the way there took. The battle test first plays the level on a BoardRun in
 * its own process, where WinningScript records the drags as touch lines, and then gives these to
 * the executable. Both sides must place the pieces alike, or the recorded touches would miss.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "BoardRun.h"
#include "board/Battle.h"
#include "board/Shape.h"
#include "board/Triangle.h"
#include "support/Files.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using Testing::FacetsExecutable;
using Testing::RunProcess;

// The last two arguments mean no callback and no exceptions: output that is not JSON gives a
// discarded value instead of a throw.
nlohmann::json Summary(const Testing::ProcessResult& r) {
    return nlohmann::json::parse(r.out, nullptr, false);
}

bool HasContent() {
    return fs::exists(fs::path(FACETS_BUILD_DIR) / "StreamingAssets" / "Linux");
}

TEST(Boot, ThePreloadLeadsToTheCoverInEitherLanguageWithoutAnError) {
    if (!HasContent()) {
        GTEST_SKIP() << "this build makes no content";
    }
    for (const char* lang : {"zh_CN", "zh_TW", "en_US"}) {
        SCOPED_TRACE(lang);
        Testing::TempDir data;
        // The 600 frames are only a limit. Reaching the cover ends the run, so the frame count
        // checked below measures the preload.
        const auto r =
            RunProcess(FacetsExecutable(), {"--headless", "--frames", "600", "--data", data.str(),
                                            "--lang", lang, "--quit-on-scene", "CoverScene"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto summary = Summary(r);
        EXPECT_EQ(summary["scene"], "CoverScene");
        EXPECT_LT(summary["frames"], 120) << "the preload takes about a second";
        EXPECT_EQ(summary["errors"], 0) << r.err;
    }
}

TEST(Boot, TheCoverButtonLeadsToTheLevelSelect) {
    if (!HasContent()) {
        GTEST_SKIP() << "this build makes no content";
    }
    Testing::TempDir data;
    data.Write("tap.jsonl", R"({"frame": 200, "tap": "PlayBtn"})");
    const auto r = RunProcess(FacetsExecutable(),
                              {"--headless", "--frames", "600", "--data", data.str(), "--script",
                               data.str() + "/tap.jsonl", "--quit-on-scene", "MainScene"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto summary = Summary(r);
    EXPECT_EQ(summary["scene"], "MainScene");
    // Down on frame 200, up on 201: the click's scene load comes right after the input.
    EXPECT_EQ(summary["frames"], 201);
    EXPECT_EQ(summary["errors"], 0) << r.err;
}

TEST(Boot, StartOptionsWithBadValuesExitWithTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string mention;
    };
    const std::vector<Case> cases = {
        {{"--level", "0"}, "--level"},
        {{"--level", "seven"}, "--level"},
        {{"--scene", "Nowhere"}, "--scene: \"Nowhere\" is not a scene of the build"},
        {{"--scene", "PreloadScene"}, "--scene: \"PreloadScene\" is the preload itself"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // Every case runs headless, so the bad option is the only thing that can differ from a
        // normal start. Exit code 2 goes with a message on the error stream and no summary on
        // standard output.
        args.insert(args.begin(), "--headless");
        const auto r = RunProcess(FacetsExecutable(), args);
        EXPECT_EQ(r.exitCode, 2) << c.args.front();
        EXPECT_NE(r.err.find(c.mention), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

// Plays a level in a test run of the battle scene, dragging every real piece onto its own
// cells, and writes those drags as an input script: design pixels from the top-left.
std::string WinningScript(int level, const std::string& levelText, std::uint64_t firstFrame,
                          std::uint64_t& lastFrame) {
    Testing::BoardRun run({{level, levelText}});
    run.StartScene(level,
                   Testing::BoardRun::BoardPartOf(Testing::Files::Read(
                       fs::path(FACETS_SOURCE_DIR) / "content/scenes/BattleScene.scene.json")));
    std::string script;
    std::uint64_t frame = firstFrame;
    // Each call takes a frame of its own through frame++, so down, move and up fall on three
    // frames in a row. The y is turned over because ScreenOf counts from the bottom and the script
    // from the top: 300 becomes 980.
    auto line = [&](const char* touch, Engine::Vector3 world) {
        const Engine::Vector3 screen = run.ScreenOf(world);
        script += fmt::format(R"({{"frame": {}, "touch": "{}", "x": {:.3f}, "y": {:.3f}}})",
                              frame++, touch, screen.x, 1280.0f - screen.y) +
                  "\n";
    };
    // The loop goes over a copy of the list of handles, so nothing that a drag does to the
    // battle's own list can disturb it.
    for (const auto& piece : std::vector<Engine::Handle<Game::Shape>>(run.battle().Shapes())) {
        // Decoys have no place on the board; they stay in the tray and get no touches.
        if (!piece->Real) {
            continue;
        }
        // The centre has to be read before Drag moves the piece. The goal is the first triangle's
        // own rowAndCol, its cell in the solution.
        const Engine::Vector3 down = Testing::BoardRun::Centre(piece->GetShapeBoxes().front());
        const Engine::Vector3 at = run.Drag(piece, piece->GetShapeBoxes().front()->rowAndCol);
        EXPECT_TRUE(piece->InRightPlace()) << "piece " << piece->GetShapeID();
        line("down", down);
        line("move", at);
        line("up", at);
        // Leaves one frame without a touch between two pieces. From frame 240 the first piece uses
        // 240 to 242, 243 stays empty and the next one goes down on 244.
        ++frame;
    }
    EXPECT_EQ(run.wins(), 1) << "the test run wins the level too";
    lastFrame = frame;
    return script;
}

TEST(Battle, ALevelIsWonFromItsFirstFrameByScriptedDrags) {
    const fs::path levels = fs::path(FACETS_BUILD_DIR) / "generated" / "levels";
    if (!HasContent() || !fs::exists(levels / "level_30.json")) {
        GTEST_SKIP() << "this build makes no content";
    }
    // Level 30: a hard level with decoys in the tray.
    const int level = 30;
    std::uint64_t last = 0;
    const std::string script =
        WinningScript(level, Testing::Files::Read(levels / "level_30.json"), 240, last);
    Testing::TempDir data;
    // The last touch falls two frames before the returned number, so the executable has seven
    // frames after it to count the win before it quits.
    data.Write("win.jsonl", script + fmt::format(R"({{"frame": {}, "quit": true}})", last + 5));
    const auto r =
        RunProcess(FacetsExecutable(), {"--headless", "--frames", "3000", "--data", data.str(),
                                        "--scene", "BattleScene", "--level", std::to_string(level),
                                        "--script", data.str() + "/win.jsonl"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto summary = Summary(r);
    EXPECT_EQ(summary["scene"], "BattleScene");
    EXPECT_EQ(summary["current_level"], level);
    EXPECT_EQ(summary["wins"], 1);
    EXPECT_EQ(summary["errors"], 0) << r.err;
}

}  // namespace
