// What a player ran into, played through the executable: a swipe over level buttons, the win
// popup's panel as it pops in, taps by name under an advert, the sign-in calendar over several
// days and the shop's purchase with each ending of the house store.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "BoardRun.h"
#include "board/Battle.h"
#include "board/Shape.h"
#include "board/Triangle.h"
#include "engine/core/Color.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LocalClock.h"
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

// The day number of a local date, as the game counts days (2000-01-01 is day 1).
int DayOf(int year, int month, int day) {
    return static_cast<int>(Engine::LocalClock::FromCivil(year, month, day, 0, 0, 0) / 86400.0) + 1;
}

// A played record of the furthest level given; signed in today when today is given.
std::string Record(int level, int today = 0, bool hasAds = true) {
    return fmt::format(
        R"({{"Coin":100,"MusicEnable":true,"SoundEnable":true,"Level":{},"LoginDate":{},)"
        R"("SignInDays":{},"SignInProgress":1,"HasAds":{},"VideoTime":0}})",
        level, today, today ? today + 1 : 0, hasAds ? "true" : "false");
}

// One run of the game on a data folder, with an input script; the summary line and the log.
struct Played {
    nlohmann::json summary;
    std::string log;
    std::string err;
};

Played Play(const Testing::TempDir& data, const std::string& script,
            std::vector<std::string> options) {
    const std::string scriptFile = data.Write("script.jsonl", script).string();
    const std::string logFile = (data.path() / "log.txt").string();
    fs::remove(logFile);
    std::vector<std::string> args = {
        "--headless", "--frames", "4000",  "--data", data.str() + "/data",
        "--script",   scriptFile, "--log", logFile};
    args.insert(args.end(), options.begin(), options.end());
    const auto r = RunProcess(FacetsExecutable(), args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    Played run;
    run.summary = nlohmann::json::parse(r.out, nullptr, false);
    run.log = Testing::Files::Read(logFile);
    run.err = r.err;
    return run;
}

std::string Tap(int frame, const std::string& name) {
    return fmt::format(R"({{"frame": {}, "tap": "{}"}})", frame, name) + "\n";
}

std::string Quit(int frame) {
    return fmt::format(R"({{"frame": {}, "quit": true}})", frame) + "\n";
}

std::string Shot(int frame, const fs::path& path) {
    return fmt::format(R"({{"frame": {}, "screenshot": "{}"}})", frame, path.string()) + "\n";
}

// Down at a point (design pixels from the top-left), 30 moves by dx in all, up.
std::string Swipe(int frame, float x, float y, float dx) {
    std::string s =
        fmt::format(R"({{"frame": {}, "touch": "down", "x": {}, "y": {}}})", frame, x, y) + "\n";
    for (int i = 1; i <= 30; ++i) {
        s += fmt::format(R"({{"frame": {}, "touch": "move", "x": {:.2f}, "y": {}}})", frame + i,
                         x + dx * static_cast<float>(i) / 30.0f, y) +
             "\n";
    }
    return s +
           fmt::format(R"({{"frame": {}, "touch": "up", "x": {:.2f}, "y": {}}})", frame + 31,
                       x + dx, y) +
           "\n";
}

std::string SaveOf(const Testing::TempDir& data) {
    return Testing::Files::Read(data.path() / "data" / "gd.json");
}

nlohmann::json Saved(const Testing::TempDir& data) {
    return nlohmann::json::parse(SaveOf(data));
}

// The screen centres of the level buttons on a page: five columns, six rows.
float ColumnX(int column) {
    return 92.0f + 134.0f * static_cast<float>(column);
}
float RowY(int row) {
    return 277.0f + 134.0f * static_cast<float>(row);
}

TEST(FoundInPlay, SwipesThatStartOnPlayableLevelButtonsTurnThePageAndOpenNoLevel) {
    if (!HasContent()) {
        GTEST_SKIP() << "this build makes no content";
    }
    Testing::TempDir data;
    data.Write("data/gd.json", Record(45, DayOf(2026, 12, 22)));
    // Page 1 (levels 31 to 60) shows first. Right from level 40 to page 0, left from level 7
    // back to page 1, the next button to page 2, right from a locked level 63 to page 1, the
    // previous button to page 0, a short swipe on level 5 that springs back, and a tap on
    // level 5, which plays it. Had a swipe not turned its page, the tap would land elsewhere.
    const std::string script =
        Swipe(150, ColumnX(4), RowY(1), 500) + Shot(200, data.path() / "page0.png") +
        Swipe(220, ColumnX(1), RowY(1), -500) + Shot(270, data.path() / "page1.png") +
        Tap(290, "NextBtn") + Shot(320, data.path() / "page2.png") +
        Swipe(340, ColumnX(2), RowY(0), 500) + Tap(400, "LastBtn") +
        Swipe(420, ColumnX(4), RowY(0), -60) +
        fmt::format(R"({{"frame": 480, "touch": "down", "x": {}, "y": {}}})", ColumnX(4), RowY(0)) +
        "\n" +
        fmt::format(R"({{"frame": 481, "touch": "up", "x": {}, "y": {}}})", ColumnX(4), RowY(0)) +
        "\n" + Quit(520);
    const Played run =
        Play(data, script, {"--scene", "MainScene", "--clock", "2026-12-22T10:00:00"});
    EXPECT_EQ(run.summary["scene"], "BattleScene");
    EXPECT_EQ(run.summary["current_level"], 5) << "no swipe opened the level it started on";
    EXPECT_EQ(run.summary["errors"], 0) << run.err;
    for (const char* shot : {"page0.png", "page1.png", "page2.png"}) {
        EXPECT_TRUE(fs::exists(data.path() / shot)) << shot;
    }
}

// Writes the drags that win the level as script lines from the frame given, design pixels from
// the top-left; the frame after the last drop comes back in lastFrame.
std::string WinningScript(int level, int firstFrame, int& lastFrame) {
    const fs::path levels = fs::path(FACETS_BUILD_DIR) / "generated" / "levels";
    Testing::BoardRun board(
        {{level, Testing::Files::Read(levels / fmt::format("level_{}.json", level))}});
    board.StartScene(level,
                     Testing::BoardRun::BoardPartOf(Testing::Files::Read(
                         fs::path(FACETS_SOURCE_DIR) / "content/scenes/BattleScene.scene.json")));
    std::string script;
    int frame = firstFrame;
    auto line = [&](const char* touch, Engine::Vector3 world) {
        const Engine::Vector3 screen = board.ScreenOf(world);
        script += fmt::format(R"({{"frame": {}, "touch": "{}", "x": {:.3f}, "y": {:.3f}}})",
                              frame++, touch, screen.x, 1280.0f - screen.y) +
                  "\n";
    };
    for (const auto& piece : std::vector<Engine::Handle<Game::Shape>>(board.battle().Shapes())) {
        if (!piece->Real) {
            continue;
        }
        const Engine::Vector3 down = Testing::BoardRun::Centre(piece->GetShapeBoxes().front());
        const Engine::Vector3 at = board.Drag(piece, piece->GetShapeBoxes().front()->rowAndCol);
        line("down", down);
        line("move", at);
        line("up", at);
        ++frame;
    }
    lastFrame = frame;
    return script;
}

bool PanelLike(Engine::Color c) {
    // The panel's blue, from its light top to its shadow; the dimmed scene behind is grey.
    return c.b - c.r >= 20.0f / 255.0f;
}

bool ButtonLike(Engine::Color c) {
    return c.b - c.r >= 80.0f / 255.0f;
}

// In a picture of the win popup, the panel's bare margins (beside its texts and buttons, inside
// its rounded corners) and the left part of its Next button show their own colours only: a
// seam between two slices would show the scene behind (or the panel, in the button). The
// panel is found in the picture, as it scales in. False when no popup is in the picture.
bool CheckWinPanel(const fs::path& path, std::string& problem) {
    std::string error;
    const auto picture = Engine::Texture2D::Decode(Testing::Files::Read(path), error);
    if (!picture) {
        problem = error;
        return true;
    }
    // Pixels from the top-left.
    auto at = [&](int x, int y) { return picture->GetPixel(x, picture->height() - 1 - y); };
    if (PanelLike(at(8, 640))) {
        return false;  // no mask: the popup has not opened yet
    }
    int left = 0;
    while (left < 360 && !PanelLike(at(left, 640))) {
        ++left;
    }
    int right = picture->width() - 1;
    while (right > 360 && !PanelLike(at(right, 640))) {
        --right;
    }
    const int cx = (left + right) / 2;
    int top = 0;
    while (top < 640 && !PanelLike(at(cx, top))) {
        ++top;
    }
    int bottom = picture->height() - 1;
    while (bottom > 640 && !PanelLike(at(cx, bottom))) {
        --bottom;
    }
    const float s = static_cast<float>(right - left + 1) / 600.0f;
    const int corner = static_cast<int>(37.0f * s) + 1;
    std::vector<std::string> bad;
    auto expect = [&](const char* where, int x0, int x1, int y0, int y1,
                      bool (*like)(Engine::Color)) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                if (!like(at(x, y))) {
                    bad.push_back(fmt::format("{} at {},{}", where, x, y));
                    return;
                }
            }
        }
    };
    const int band = static_cast<int>(80.0f * s);
    expect("left margin", left + 2, left + band, top + corner, bottom - corner, PanelLike);
    expect("right margin", right - band, right - 2, top + corner, bottom - corner, PanelLike);
    expect("top margin", left + corner, right - corner, top + 2, top + static_cast<int>(20.0f * s),
           PanelLike);
    const int cy = (top + bottom) / 2;
    const int bx = cx - static_cast<int>(190.0f * s);
    const int by = cy + static_cast<int>(110.0f * s);
    expect("Next button", bx + static_cast<int>(30.0f * s), bx + static_cast<int>(60.0f * s),
           by - static_cast<int>(54.0f * s), by + static_cast<int>(50.0f * s), ButtonLike);
    if (!bad.empty()) {
        problem =
            fmt::format("{} (scale {:.3f}): {}", path.filename().string(), s, fmt::join(bad, "; "));
    }
    return true;
}

TEST(FoundInPlay, TheWinPopupShowsNoSeamWhileItPopsInOrAfterwardsInEitherLanguage) {
    const fs::path levels = fs::path(FACETS_BUILD_DIR) / "generated" / "levels";
    if (!HasContent() || !fs::exists(levels / "level_1.json")) {
        GTEST_SKIP() << "this build makes no content";
    }
    int last = 0;
    const std::string drags = WinningScript(1, 240, last);
    for (const char* lang : {"en_US", "zh_CN"}) {
        SCOPED_TRACE(lang);
        Testing::TempDir data;
        std::string script = drags;
        std::vector<fs::path> shots;
        // The popup comes in once the finished board has been in view for a second.
        const int comesIn = last + 55;
        for (int frame = comesIn; frame <= comesIn + 45; ++frame) {
            shots.push_back(data.path() / fmt::format("win_{}.png", frame));
            script += Shot(frame, shots.back());
        }
        const Played run = Play(data, script + Quit(comesIn + 46),
                                {"--scene", "BattleScene", "--level", "1", "--lang", lang});
        ASSERT_EQ(run.summary["wins"], 1) << run.err;
        EXPECT_EQ(run.summary["errors"], 0) << run.err;
        int popups = 0;
        for (const fs::path& shot : shots) {
            std::string problem;
            if (CheckWinPanel(shot, problem)) {
                ++popups;
            }
            EXPECT_TRUE(problem.empty()) << problem;
        }
        EXPECT_GE(popups, 20) << "the popup, from its first frames on";
    }
}

TEST(FoundInPlay, TapsByNameReachOnlyWhatAFingerThereWouldTouch) {
    if (!HasContent()) {
        GTEST_SKIP() << "this build makes no content";
    }
    Testing::TempDir data;
    // A new player: the calendar opens; its close button by path. Then the coin video: its
    // card covers the banner, whose "Close" is the only one on screen until the card's own
    // shows when its countdown has run out.
    const std::string script = Tap(150, "DailySignInForm/CloseBtn") + Tap(180, "VideoBtn") +
                               Tap(240, "Close") + Tap(180 + 16 * 60, "Close") +
                               Quit(180 + 17 * 60);
    const Played run =
        Play(data, script, {"--scene", "MainScene", "--clock", "2026-12-22T10:00:00"});
    EXPECT_EQ(run.summary["coins"], 150) << "the video was closed from its own button and paid";
    EXPECT_EQ(run.summary["errors"], 1) << run.err;
    EXPECT_NE(run.log.find("[error] Input script, frame 240: nothing to tap: 'Close' is hidden: a "
                           "touch at its centre reaches 'HouseAdCard/"),
              std::string::npos)
        << run.log;
    EXPECT_EQ(run.log.find("Input script, frame 150"), std::string::npos)
        << "the calendar's close button by its path";
    EXPECT_EQ(run.log.find("onAdCloseButtonTapped"), std::string::npos)
        << "the banner's close button under the card was not pressed";
    // The reward's event carries the place and the level.
    const std::string analytics = Testing::Files::Read(data.path() / "data" / "analytics.jsonl");
    EXPECT_NE(analytics.find(R"({"event":"ad_complete","params":{"rewarded":true,"ver":)"),
              std::string::npos);
    EXPECT_NE(analytics.find(R"("place":"main_coin_ad","level":1}})"), std::string::npos)
        << analytics;
}

TEST(FoundInPlay, TheSignInIsOfferedOnceOnEveryDayTheGameIsStarted) {
    if (!HasContent()) {
        GTEST_SKIP() << "this build makes no content";
    }
    struct Start {
        const char* clock;
        bool signs;
        int coins;
        int progress;
    };
    // The first day twice, a day started without signing in, then the day after it, which
    // starts a new calendar.
    const Start starts[] = {{"2026-12-22T10:00:00", true, 120, 1},
                            {"2026-12-22T18:00:00", true, 120, 1},
                            {"2026-12-23T10:00:00", false, 120, 1},
                            {"2026-12-24T10:00:00", true, 140, 1}};
    Testing::TempDir data;
    for (const Start& start : starts) {
        SCOPED_TRACE(start.clock);
        const std::string script =
            (start.signs ? Tap(150, "DailySignInForm/SignInBtn") : "") + Quit(240);
        const Played run = Play(data, script, {"--scene", "MainScene", "--clock", start.clock});
        EXPECT_EQ(run.summary["coins"], start.coins);
        EXPECT_EQ(Saved(data)["SignInProgress"], start.progress);
        EXPECT_EQ(run.summary["errors"], 0) << run.err;
        const bool offered = run.log.find("nothing to tap") == std::string::npos;
        EXPECT_EQ(offered, std::string(start.clock) != "2026-12-22T18:00:00") << run.log;
    }
}

TEST(FoundInPlay, TheShopSellsTheRemovalOfAdvertsWhichSurvivesARestart) {
    if (!HasContent()) {
        GTEST_SKIP() << "this build makes no content";
    }
    const int today = DayOf(2026, 12, 22);
    const std::vector<std::string> clock = {"--scene", "MainScene", "--clock",
                                            "2026-12-22T10:00:00"};
    auto options = [&](const char* store) {
        std::vector<std::string> o = clock;
        o.insert(o.end(), {"--store", store});
        return o;
    };
    struct Case {
        const char* store;
        const char* answer;
        bool bought;
        const char* notice;
    };
    const Case cases[] = {
        {"cancel", "ConfirmBtn", false, "PurchaseCancelledTips"},
        {"fail", "ConfirmBtn", false, "PurchaseFailedTips"},
        {"ok", "CancelBtn", false, "PurchaseCancelledTips"},
        {"ok", "ConfirmBtn", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.store) + ", " + c.answer);
        Testing::TempDir data;
        data.Write("data/gd.json", Record(3, today));
        const std::string script =
            Tap(150, "ShopBtn") + Tap(180, "BuyBtn") + Shot(200, data.path() / "confirm.png") +
            Tap(210, "HouseStoreConfirm/" + std::string(c.answer)) +
            Shot(250, data.path() / "after.png") +
            Tap(260, (c.notice ? std::string(c.notice) : "ShopForm") + "/Panel") + Quit(300);
        const Played run = Play(data, script, options(c.store));
        EXPECT_EQ(run.summary["errors"], 0) << run.err;
        EXPECT_EQ(Saved(data)["HasAds"], !c.bought);
        EXPECT_EQ(fs::exists(data.path() / "data" / "house-store.json"), c.bought);
        // At frame 260 the notice is up over the shop, or the shop has closed itself.
        EXPECT_EQ(run.log.find("Input script, frame 260") == std::string::npos, c.notice != nullptr)
            << run.log;
        if (!c.bought) {
            continue;
        }
        // After a restart the shop has nothing more to sell.
        const Played again =
            Play(data, Tap(150, "ShopBtn") + Tap(180, "BuyBtn") + Quit(200), clock);
        EXPECT_FALSE(Saved(data)["HasAds"]);
        EXPECT_NE(again.log.find("[warning] Input script, frame 180: nothing to tap: no active "
                                 "object named 'BuyBtn'"),
                  std::string::npos);
        // A new record, as after the save was lost: the store restores the purchase.
        fs::remove(data.path() / "data" / "gd.json");
        const Played restored = Play(data, Quit(120), clock);
        EXPECT_FALSE(Saved(data)["HasAds"]);
        EXPECT_EQ(restored.summary["errors"], 0) << restored.err;
    }
}

}  // namespace
