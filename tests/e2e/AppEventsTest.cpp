#include <gtest/gtest.h>

#include <filesystem>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "BoardRun.h"
#include "LayoutCheck.h"
#include "Pictures.h"
#include "board/Battle.h"
#include "board/Shape.h"
#include "board/Triangle.h"
#include "engine/render/Texture2D.h"
#include "support/Files.h"
#include "support/Process.h"
#include "support/TempDir.h"

// What the app does when it goes to the background and comes back, when the back key is
// pressed and when the screen changes its size, driven by input-script lines through the
// executable.

namespace {

namespace fs = std::filesystem;

bool HasContent() {
    return fs::exists(fs::path(FACETS_BUILD_DIR) / "StreamingAssets" / "Linux");
}

// The second argument is the inside of a JSON object without its braces, so it may hold several
// members. Line(50, R"("app": "background")") gives {"frame": 50, "app": "background"} and a
// newline; the doubled braces in the format are fmt's way to write single ones.
std::string Line(std::uint64_t frame, const std::string& what) {
    return fmt::format(R"({{"frame": {}, {}}})", frame, what) + "\n";
}

class AppEvents : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so the tests of this fixture need
        // no content check of their own.
        if (!HasContent()) {
            GTEST_SKIP() << "this build makes no content";
        }
    }

    // Runs the script headless on a fresh record; the summary line.
    nlohmann::json Play(const std::string& script, std::vector<std::string> args = {}) {
        data_.Write("script.jsonl", script);
        // The caller's options come first and the fixed ones after them. 3000 frames is only the
        // upper limit; the scripts end their runs much earlier with a quit line.
        args.insert(args.end(), {"--headless", "--frames", "3000", "--data", data_.str(), "--lang",
                                 "en_US", "--script", data_.str() + "/script.jsonl"});
        const auto r = Testing::RunProcess(Testing::FacetsExecutable(), args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // Kept in the fixture because only the summary is returned, and a test may want to search
        // the log afterwards.
        err_ = r.err;
        const auto summary = nlohmann::json::parse(r.out, nullptr, false);
        EXPECT_EQ(summary["errors"], 0) << r.err;
        return summary;
    }

    // A player who has won level 1 already: the first level's guide is not shown to them, so
    // the board's pictures show only the board.
    void ReturningPlayer() {
        data_.Write("gd.json",
                    R"({"Coin":100,"MusicEnable":true,"SoundEnable":true,"Level":2,"LoginDate":0,)"
                    R"("SignInDays":0,"SignInProgress":1,"HasAds":true,"VideoTime":0})");
    }

    std::string Layout(std::uint64_t frame, const std::string& name) const {
        // The full path inside data_ goes into the script, so the executable writes the report
        // exactly where Report looks for the same name.
        return Line(frame, fmt::format(R"("layout": "{}")", (data_.path() / name).string()));
    }
    std::string Shot(std::uint64_t frame, const std::string& name) const {
        return Line(frame, fmt::format(R"("screenshot": "{}")", (data_.path() / name).string()));
    }
    nlohmann::json Report(const std::string& name) const {
        return nlohmann::json::parse(Testing::Files::Read(data_.path() / name));
    }
    std::string Picture(const std::string& name) const {
        return Testing::Files::Read(data_.path() / name);
    }
    static bool HasButton(const nlohmann::json& report, const std::string& path) {
        for (const nlohmann::json& b : report["buttons"]) {
            if (b["path"] == path) {
                return true;
            }
        }
        return false;
    }

    // gtest builds a new fixture object for each test, so this directory is shared by the Play
    // calls of one test but not between tests.
    Testing::TempDir data_;
    std::string err_;
};

// A drag on the board, as script lines from the frame on, and the frame after its last line.
std::string DragOfFirstPiece(std::uint64_t frame) {
    Testing::BoardRun run({{1, Testing::Files::Read(fs::path(FACETS_BUILD_DIR) / "generated" /
                                                    "levels" / "level_1.json")}});
    run.StartScene(1, Testing::BoardRun::BoardPartOf(Testing::Files::Read(
                          fs::path(FACETS_SOURCE_DIR) / "content/scenes/BattleScene.scene.json")));
    const Engine::Handle<Game::Shape> piece = run.battle().Shapes().front();
    const Engine::Handle<Game::Triangle> first = piece->GetShapeBoxes().front();
    // Taken before PickAndHover, which moves the piece: afterwards the triangle's centre would no
    // longer be where the finger has to go down.
    const Engine::Vector3 down = run.ScreenOf(Testing::BoardRun::Centre(first));
    const Engine::Vector3 at =
        run.ScreenOf(run.PickAndHover(piece, first->rowAndCol, {0.0f, 0.3f, 0.0f}));
    // ScreenOf counts y from the bottom and the script from the top of the 1280 pixel high design,
    // so y = 300 is written as 980. There is no "up" line: the finger is still down when the
    // caller's next event arrives, and that is the case the tests need.
    return Line(frame, fmt::format(R"("touch": "down", "x": {:.2f}, "y": {:.2f})", down.x,
                                   1280.0f - down.y)) +
           Line(frame + 1,
                fmt::format(R"("touch": "move", "x": {:.2f}, "y": {:.2f})", at.x, 1280.0f - at.y));
}

TEST_F(AppEvents, InTheBackgroundGameTimeStandsStillAndComingBackGoesOnWhereItWas) {
    // The cover shows its button a second after it starts (about frame 96); six seconds in the
    // background hold it back by as many seconds, and the frames still count.
    std::string script;
    // The pause from frame 50 to 410 lasts 360 frames, which moves the button from about frame 96
    // to about 456. The reports at 450 and 480 lie on either side of that. If game time ran on in
    // the background, the button would already be in the report of frame 300.
    script += Line(50, R"("app": "background")");
    script += Layout(300, "during.json");
    script += Line(410, R"("app": "foreground")");
    script += Layout(450, "early.json");
    script += Layout(480, "late.json");
    script += Line(500, R"("quit": true)");
    const nlohmann::json summary = Play(script);
    EXPECT_EQ(summary["frames"], 500);
    EXPECT_EQ(summary["scene"], "CoverScene");
    EXPECT_FALSE(HasButton(Report("during.json"), "Canvas/PlayBtn"));
    EXPECT_FALSE(HasButton(Report("early.json"), "Canvas/PlayBtn"));
    EXPECT_TRUE(HasButton(Report("late.json"), "Canvas/PlayBtn"));
}

TEST_F(AppEvents, GoingToTheBackgroundCancelsADragAndThePieceGoesHome) {
    if (!fs::exists(fs::path(FACETS_BUILD_DIR) / "generated" / "levels" / "level_1.json")) {
        GTEST_SKIP() << "this build makes no levels";
    }
    ReturningPlayer();
    std::string script;
    script += Shot(100, "before.png");
    script += DragOfFirstPiece(110);
    script += Shot(113, "dragging.png");
    script += Line(114, R"("app": "background")");
    script += Line(200, R"("app": "foreground")");
    script += Shot(210, "after.png");
    script += Line(211, R"("quit": true)");
    const nlohmann::json summary = Play(script, {"--scene", "BattleScene", "--level", "1"});
    EXPECT_EQ(summary["scene"], "BattleScene");
    EXPECT_NE(Picture("dragging.png"), Picture("before.png")) << "the drag moved the piece";
    EXPECT_EQ(Picture("after.png"), Picture("before.png")) << "the piece is home again";
    // The record was saved on the way out.
    EXPECT_TRUE(fs::exists(data_.path() / "gd.json"));
}

TEST_F(AppEvents, TheBackKeyOpensThePauseInTheBattleAndClosesTheTopPopup) {
    std::string script;
    script += Line(100, R"("key": "back")");
    script += Layout(130, "paused.json");
    script += Line(140, R"("key": "back")");
    script += Layout(170, "resumed.json");
    script += Line(180, R"("quit": true)");
    const nlohmann::json summary = Play(script, {"--scene", "BattleScene", "--level", "1"});
    EXPECT_EQ(summary["scene"], "BattleScene");
    // The popup's close button stands for the popup itself: it is there after the first back key
    // and gone after the second, while the pause button shows that the battle's own screen is
    // still in place.
    EXPECT_TRUE(HasButton(Report("paused.json"), "Canvas/PauseForm/Panel/CloseBtn"));
    EXPECT_FALSE(HasButton(Report("resumed.json"), "Canvas/PauseForm/Panel/CloseBtn"));
    EXPECT_TRUE(HasButton(Report("resumed.json"), "Canvas/PauseBtn"));
}

TEST_F(AppEvents, TheBackKeyClosesTheSignInAndDoesNothingOnTheLevelSelectOrTheCover) {
    std::string script;
    // At frame 60 the cover has not yet shown its button, which comes at about frame 96; the tap
    // at 130 leaves room for that. The key at 180 has a popup to close, the one at 220 has none.
    script += Line(60, R"("key": "back")");
    script += Line(130, R"("tap": "PlayBtn")");
    script += Layout(170, "signin.json");
    script += Line(180, R"("key": "back")");
    script += Layout(210, "closed.json");
    script += Line(220, R"("key": "back")");
    script += Layout(250, "still.json");
    script += Line(260, R"("quit": true)");
    const nlohmann::json summary = Play(script);
    EXPECT_EQ(summary["scene"], "MainScene") << "the cover stayed for its back key";
    // Rules out that the tap at frame 130 came to nothing, in which case the reports below would
    // describe the wrong screen.
    EXPECT_EQ(err_.find("nothing to tap"), std::string::npos) << err_;
    const std::string close = "Canvas/DailySignInForm/Panel/CloseBtn";
    EXPECT_TRUE(HasButton(Report("signin.json"), close));
    EXPECT_FALSE(HasButton(Report("closed.json"), close));
    // The whole button lists are compared, so a popup opened or a button lost through the third
    // key would show.
    EXPECT_EQ(Report("still.json")["buttons"], Report("closed.json")["buttons"]);
}

// The same elements in the same places, to half a pixel.
void ExpectSameLayout(const nlohmann::json& a, const nlohmann::json& b) {
    EXPECT_EQ(a["screen"], b["screen"]);
    for (const char* kind : {"buttons", "texts"}) {
        // The lists are compared index by index, so the sizes must agree first. The fatal check
        // leaves only this function, and the calling test goes on.
        ASSERT_EQ(a[kind].size(), b[kind].size()) << kind;
        for (std::size_t i = 0; i < a[kind].size(); ++i) {
            EXPECT_EQ(a[kind][i]["path"], b[kind][i]["path"]);
            for (std::size_t k = 0; k < 4; ++k) {
                EXPECT_NEAR(a[kind][i]["rect"][k].get<float>(), b[kind][i]["rect"][k].get<float>(),
                            0.5f)
                    << a[kind][i]["path"];
            }
        }
    }
}

TEST_F(AppEvents, AResizedScreenIsLaidOutAgainAndADragInProgressIsCancelled) {
    if (!fs::exists(fs::path(FACETS_BUILD_DIR) / "generated" / "levels" / "level_1.json")) {
        GTEST_SKIP() << "this build makes no levels";
    }
    // From a 16:9 phone to a 4:3 tablet and back: the UI is laid out as if the battle had
    // started on the tablet (whose canvas matches the height), and nothing is rebuilt or lost.
    ReturningPlayer();
    std::string script;
    script += Shot(100, "before.png");
    script += DragOfFirstPiece(110);
    script += Line(113, R"("screen": "1536x2048")");
    script += Layout(120, "tablet.json");
    script += Shot(120, "tablet.png");
    script += Line(130, R"("screen": "720x1280")");
    script += Shot(140, "after.png");
    script += Line(141, R"("quit": true)");
    const nlohmann::json summary = Play(script, {"--scene", "BattleScene", "--level", "1"});
    EXPECT_EQ(summary["scene"], "BattleScene");
    const nlohmann::json resized = Report("tablet.json");
    EXPECT_TRUE(Testing::LayoutFaults(resized).empty()) << resized.dump(1);
    EXPECT_EQ(Picture("after.png"), Picture("before.png")) << "the piece went home";

    std::string fresh;
    fresh += Layout(120, "started.json");
    fresh += Shot(120, "started.png");
    fresh += Line(121, R"("quit": true)");
    Play(fresh, {"--scene", "BattleScene", "--level", "1", "--screen", "1536x2048"});
    ExpectSameLayout(resized, Report("started.json"));
    // The board and the tray went where a start on the tablet puts them.
    std::string error;
    const auto tablet = Engine::Texture2D::Decode(Picture("tablet.png"), error);
    const auto started = Engine::Texture2D::Decode(Picture("started.png"), error);
    ASSERT_TRUE(tablet && started) << error;
    EXPECT_EQ(Testing::DifferingBlocks(*tablet, *started), 0);
}

}  // namespace
