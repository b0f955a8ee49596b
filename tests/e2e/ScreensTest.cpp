#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "BoardRun.h"
#include "LayoutCheck.h"
#include "Pictures.h"
#include "board/Battle.h"
#include "board/Shape.h"
#include "board/Triangle.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "support/Files.h"
#include "support/Process.h"
#include "support/TempDir.h"

// Every screen of the game on the phones and tablets it is made for, in both languages: the
// cover, the level select with the sign-in popup, the shop and settings popups, a battle on the
// largest level with a piece held, the pause, notice and win popups. Each picture is written to
// build-test/test-output/screens/<size>-<language>/ with its layout report, every report must
// pass the layout check, and two of the pictures must match their golden images.

namespace {

namespace fs = std::filesystem;

struct Phone {
    int width;
    int height;
    int safeTop;  // what the device covers, in pixels
    int safeBottom;
    const char* lang;
    int dpi = static_cast<int>(Engine::Screen::kDefaultDpi);
};

void PrintTo(const Phone& p, std::ostream* out) {
    *out << p.width << "x" << p.height << " at " << p.dpi << " dpi " << p.lang;
}

std::string SizeOf(const Phone& p) {
    return fmt::format("{}x{}", p.width, p.height);
}

std::string NameOf(const Phone& p) {
    const std::string density =
        p.dpi == static_cast<int>(Engine::Screen::kDefaultDpi) ? "" : fmt::format("@{}", p.dpi);
    return SizeOf(p) + density + "-" + (std::string(p.lang) == "zh_CN" ? "zh" : "en");
}

bool Landscape(const Phone& p) {
    return p.width > p.height;
}

bool HasContent() {
    return fs::exists(fs::path(FACETS_BUILD_DIR) / "StreamingAssets" / "Linux") &&
           fs::exists(fs::path(FACETS_BUILD_DIR) / "generated" / "levels" / "level_200.json");
}

std::string LevelText(int level) {
    return Testing::Files::Read(fs::path(FACETS_BUILD_DIR) / "generated" / "levels" /
                                fmt::format("level_{}.json", level));
}

// A test-side battle scene on a screen of the phone's size, where scripted touches are worked
// out: design pixels are not the phone's, so every position comes from the phone's own layout.
class PhoneBoard {
public:
    PhoneBoard(const Phone& phone, int level) : phone_(phone) {
        Engine::Screen::SetSize(phone.width, phone.height);
        Engine::Screen::SetSafeAreaInsets({phone.safeTop, phone.safeBottom, 0, 0});
        Engine::Screen::SetDpi(static_cast<float>(phone.dpi));
        run_ = std::make_unique<Testing::BoardRun>(
            std::map<int, std::string>{{level, LevelText(level)}});
        run_->StartScene(
            level, Testing::BoardRun::BoardPartOf(Testing::Files::Read(
                       fs::path(FACETS_SOURCE_DIR) / "content/scenes/BattleScene.scene.json")));
    }
    ~PhoneBoard() {
        run_.reset();
        Engine::Screen::SetSize(Engine::Screen::kDesignWidth, Engine::Screen::kDesignHeight);
        Engine::Screen::SetSafeAreaInsets({});
        Engine::Screen::SetDpi(Engine::Screen::kDefaultDpi);
    }
    Testing::BoardRun& run() { return *run_; }

    // A touch line of the script at a world point: screen pixels from the top-left.
    std::string Touch(std::uint64_t frame, const char* phase, Engine::Vector3 world) const {
        const Engine::Vector3 screen = run_->ScreenOf(world);
        return fmt::format(R"({{"frame": {}, "touch": "{}", "x": {:.3f}, "y": {:.3f}}})", frame,
                           phase, screen.x, static_cast<float>(phone_.height) - screen.y) +
               "\n";
    }

private:
    Phone phone_;
    std::unique_ptr<Testing::BoardRun> run_;
};

std::string Shot(std::uint64_t frame, const fs::path& folder, const std::string& name) {
    return fmt::format(R"({{"frame": {}, "screenshot": "{}"}})", frame,
                       (folder / (name + ".png")).string()) +
           "\n" +
           fmt::format(R"({{"frame": {}, "layout": "{}"}})", frame,
                       (folder / (name + ".json")).string()) +
           "\n";
}

std::string Line(std::uint64_t frame, const std::string& what) {
    return fmt::format(R"({{"frame": {}, {}}})", frame, what) + "\n";
}

// Two of the pictures are kept as golden images: the held piece on a tall phone and the
// level select on a tablet, one in each language. After a deliberate change, run with
// FACETS_UPDATE_GOLDEN=1, look at the new pictures and commit them.
const char* GoldenOf(const std::string& folder, const std::string& picture) {
    if (folder == "1080x2400-en" && picture == "battle-held") {
        return "battle-1080x2400-en.png";
    }
    if (folder == "1536x2048-zh" && picture == "select-signin") {
        return "select-1536x2048-zh.png";
    }
    return nullptr;
}

void ExpectGolden(const fs::path& shot, const char* name) {
    const fs::path golden = fs::path(FACETS_SOURCE_DIR) / "tests/e2e/golden" / name;
    if (std::getenv("FACETS_UPDATE_GOLDEN")) {
        fs::create_directories(golden.parent_path());
        fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
    }
    std::string error;
    const auto picture = Engine::Texture2D::Decode(Testing::Files::Read(shot), error);
    ASSERT_TRUE(picture) << error;
    const auto expected = Engine::Texture2D::Decode(Testing::Files::Read(golden), error);
    ASSERT_TRUE(expected) << golden << ": " << error;
    ASSERT_EQ(expected->width(), picture->width());
    ASSERT_EQ(expected->height(), picture->height());
    EXPECT_LE(Testing::DifferingBlocks(*picture, *expected), 8) << "blocks differ from " << golden;
}

class Screens : public ::testing::TestWithParam<Phone> {
protected:
    void SetUp() override {
        if (!HasContent()) {
            GTEST_SKIP() << "this build makes no content";
        }
        folder_ = fs::path(FACETS_BUILD_DIR) / "test-output" / "screens" / NameOf(GetParam());
        fs::create_directories(folder_);
    }

    // Runs the game on the phone with the script; the run must end without an error and with
    // every scripted tap finding its button.
    void Play(const std::string& script, std::vector<std::string> args) {
        const Phone& p = GetParam();
        Testing::TempDir data;
        data.Write("script.jsonl", script);
        args.insert(args.end(), {"--headless", "--frames", "2000", "--data", data.str(), "--lang",
                                 p.lang, "--screen", SizeOf(p), "--dpi", std::to_string(p.dpi),
                                 "--safe-area", fmt::format("{},{}", p.safeTop, p.safeBottom),
                                 "--script", data.str() + "/script.jsonl"});
        const auto r = Testing::RunProcess(Testing::FacetsExecutable(), args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto summary = nlohmann::json::parse(r.out, nullptr, false);
        EXPECT_EQ(summary["errors"], 0) << r.err;
        EXPECT_EQ(r.err.find("nothing to tap"), std::string::npos) << r.err;
    }

    // Every picture asked for was written, and its layout passes the check.
    void Check(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(fs::exists(folder_ / (name + ".png")));
            const auto report =
                nlohmann::json::parse(Testing::Files::Read(folder_ / (name + ".json")));
            EXPECT_EQ(report["screen"], nlohmann::json({GetParam().width, GetParam().height}));
            for (const std::string& fault : Testing::LayoutFaults(report)) {
                ADD_FAILURE() << name << ": " << fault;
            }
            if (const char* golden = GoldenOf(NameOf(GetParam()), name)) {
                ExpectGolden(folder_ / (name + ".png"), golden);
            }
        }
    }

    fs::path folder_;
};

// The buttons of a report whose paths begin so.
std::vector<nlohmann::json> ButtonsOf(const nlohmann::json& report, const std::string& prefix) {
    std::vector<nlohmann::json> out;
    for (const nlohmann::json& b : report["buttons"]) {
        if (b["path"].get<std::string>().rfind(prefix, 0) == 0) {
            out.push_back(b);
        }
    }
    return out;
}

TEST_P(Screens, CoverLevelSelectAndItsPopupsFitTheScreen) {
    std::string script;
    script += Shot(120, folder_, "cover");
    script += Line(130, R"("tap": "PlayBtn")");
    script += Shot(170, folder_, "select-signin");
    script += Line(180, R"("key": "back")");
    // The level select itself, with no popup over it.
    script += Shot(198, folder_, "select");
    script += Line(200, R"("tap": "ShopBtn")");
    script += Shot(240, folder_, "shop");
    script += Line(245, R"("tap": "BuyBtn")");
    script += Shot(265, folder_, "store-confirm");
    script += Line(270, R"("tap": "CancelBtn")");
    // The notice of the cancelled purchase closes itself after two seconds.
    script += Line(420, R"("key": "back")");
    script += Line(440, R"("tap": "SettingBtn")");
    script += Shot(480, folder_, "settings");
    script += Line(490, R"("key": "back")");
    script += Line(510, R"("tap": "DailyBtn")");
    script += Shot(550, folder_, "daily");
    script += Line(560, R"("quit": true)");
    Play(script, {"--store", "ok"});
    Check({"cover", "select-signin", "select", "shop", "store-confirm", "settings", "daily"});

    // The store's confirmation has its buttons where the shop has none: a second tap on the
    // shop's Buy button, or on its close button, answers nothing.
    const auto shop = nlohmann::json::parse(Testing::Files::Read(folder_ / "shop.json"));
    const auto confirm =
        nlohmann::json::parse(Testing::Files::Read(folder_ / "store-confirm.json"));
    const std::vector<nlohmann::json> shopButtons = ButtonsOf(shop, "Canvas/ShopForm/");
    const std::vector<nlohmann::json> storeButtons = ButtonsOf(confirm, "HouseStoreConfirm/");
    ASSERT_EQ(shopButtons.size(), 2u);
    ASSERT_EQ(storeButtons.size(), 2u);
    for (const nlohmann::json& a : shopButtons) {
        for (const nlohmann::json& b : storeButtons) {
            nlohmann::json pair = {{"screen", shop["screen"]},
                                   {"dpi", shop["dpi"]},
                                   {"safeArea", shop["safeArea"]},
                                   {"buttons", {a, b}},
                                   {"texts", nlohmann::json::array()}};
            pair["buttons"][0]["touchGoesTo"] = a["path"];
            pair["buttons"][1]["touchGoesTo"] = b["path"];
            for (const std::string& fault : Testing::LayoutFaults(pair)) {
                if (fault.find("overlap") != std::string::npos) {
                    ADD_FAILURE() << fault;
                }
            }
        }
    }
}

// What the object and its active descendants draw, as a screen rectangle [x, y, w, h] from the
// top-left, as layout reports give them.
nlohmann::json DrawnOnScreen(Testing::BoardRun& run, const Engine::Handle<Engine::GameObject>& go,
                             int screenHeight) {
    Engine::Bounds box;
    bool any = false;
    for (const auto& r : go->GetComponentsInChildren<Engine::Renderer>()) {
        if (any) {
            box.Encapsulate(r->bounds());
        } else {
            box = r->bounds();
            any = true;
        }
    }
    const Engine::Vector3 lo = run.ScreenOf(box.min());
    const Engine::Vector3 hi = run.ScreenOf(box.max());
    return {lo.x, static_cast<float>(screenHeight) - hi.y, hi.x - lo.x, hi.y - lo.y};
}

TEST_P(Screens, TheLargestLevelWithAPieceHeldAndTheBattlePopupsFitTheScreen) {
    constexpr int kLevel = 200;
    std::string script;
    nlohmann::json boardBox;
    nlohmann::json trayBox;
    {
        PhoneBoard phone(GetParam(), kLevel);
        Testing::BoardRun& run = phone.run();
        run.Step(30);  // the silhouettes are laid
        boardBox = DrawnOnScreen(run, run.battle().chessboard, GetParam().height);
        trayBox = DrawnOnScreen(run, run.battle().shapesboard, GetParam().height);
    }
    {
        PhoneBoard board(GetParam(), kLevel);
        const Engine::Handle<Game::Shape> piece = board.run().battle().Shapes().front();
        const Engine::Handle<Game::Triangle> first = piece->GetShapeBoxes().front();
        const Engine::Vector3 down = Testing::BoardRun::Centre(first);
        const Engine::Vector3 at = board.run().PickAndHover(piece, first->rowAndCol);
        script += board.Touch(100, "down", down);
        script += board.Touch(101, "move", at);
    }
    script += Shot(99, folder_, "battle");
    script += Shot(104, folder_, "battle-held");
    script += Line(106, R"("touch": "cancel")");
    script += Line(120, R"("tap": "PauseBtn")");
    script += Shot(160, folder_, "pause");
    script += Line(170, R"("key": "back")");
    // No video to show: the video hint (shown five seconds in) opens the notice.
    script += Line(360, R"("tap": "AdTipsBtn")");
    script += Shot(380, folder_, "notice");
    script += Line(390, R"("quit": true)");
    Play(script, {"--scene", "BattleScene", "--level", std::to_string(kLevel), "--ads", "nofill"});
    Check({"battle", "battle-held", "pause", "notice"});

    // The board stands above the tray on a tall screen and beside it on a wide one.
    auto box = [](const nlohmann::json& r) {
        return std::array<float, 4>{r[0].get<float>(), r[1].get<float>(),
                                    r[0].get<float>() + r[2].get<float>(),
                                    r[1].get<float>() + r[3].get<float>()};
    };
    const auto board = box(boardBox);
    const auto tray = box(trayBox);
    if (Landscape(GetParam())) {
        EXPECT_LE(board[2], tray[0])
            << "the board " << boardBox << " lies left of the tray " << trayBox;
        EXPECT_LT(std::max(board[1], tray[1]), std::min(board[3], tray[3]))
            << "the board " << boardBox << " and the tray " << trayBox << " share a band";
    } else {
        EXPECT_LE(board[3], tray[1])
            << "the board " << boardBox << " lies above the tray " << trayBox;
    }

    // The board and the tray lie inside the safe area, apart, and clear of the bar's buttons
    // and texts.
    nlohmann::json report = nlohmann::json::parse(Testing::Files::Read(folder_ / "battle.json"));
    nlohmann::json pieces = nlohmann::json::array();
    for (const auto& [name, rect] : {std::pair{"Board", boardBox}, std::pair{"Tray", trayBox}}) {
        pieces.push_back(
            {{"path", name}, {"rect", rect}, {"interactable", true}, {"touchGoesTo", name}});
    }
    for (const nlohmann::json& b : report["buttons"]) {
        pieces.push_back(b);
    }
    for (const nlohmann::json& t : report["texts"]) {
        pieces.push_back({{"path", t["path"]},
                          {"rect", t["rect"]},
                          {"interactable", true},
                          {"touchGoesTo", t["path"]}});
    }
    report["buttons"] = pieces;
    report["texts"] = nlohmann::json::array();
    for (const std::string& fault : Testing::LayoutFaults(report)) {
        if (fault.find("Board") != std::string::npos || fault.find("Tray") != std::string::npos) {
            ADD_FAILURE() << fault;
        }
    }
}

TEST_P(Screens, TheWinPopupFitsTheScreen) {
    constexpr int kLevel = 1;
    std::string script;
    std::uint64_t frame = 100;
    {
        PhoneBoard board(GetParam(), kLevel);
        Testing::BoardRun& run = board.run();
        for (const auto& piece : std::vector<Engine::Handle<Game::Shape>>(run.battle().Shapes())) {
            if (!piece->Real) {
                continue;
            }
            const Engine::Vector3 down = Testing::BoardRun::Centre(piece->GetShapeBoxes().front());
            const Engine::Vector3 at = run.Drag(piece, piece->GetShapeBoxes().front()->rowAndCol);
            script += board.Touch(frame++, "down", down);
            script += board.Touch(frame++, "move", at);
            script += board.Touch(frame++, "up", at);
            ++frame;
        }
        ASSERT_EQ(run.wins(), 1) << "the test's own run wins the level";
    }
    // The popup comes in a second after the last drop, once the finished board has been seen.
    script += Shot(frame + 120, folder_, "win");
    script += Line(frame + 130, R"("quit": true)");
    Play(script, {"--scene", "BattleScene", "--level", std::to_string(kLevel)});
    Check({"win"});
}

// The mean colour of the square of side pixels about the point (screen pixels from the
// bottom-left) of a picture.
Engine::Color MeanAround(const Engine::Texture2D& picture, Engine::Vector3 at, int side) {
    float r = 0, g = 0, b = 0;
    const int x0 = static_cast<int>(at.x) - side / 2;
    const int y0 = static_cast<int>(at.y) - side / 2;
    for (int y = y0; y < y0 + side; ++y) {
        for (int x = x0; x < x0 + side; ++x) {
            const Engine::Color c = picture.GetPixel(x, y);
            r += c.r;
            g += c.g;
            b += c.b;
        }
    }
    const float n = static_cast<float>(side * side);
    return Engine::Color(r / n, g / n, b / n, 1.0f);
}

std::shared_ptr<Engine::Texture2D> PictureOf(const fs::path& file) {
    std::string error;
    auto picture = Engine::Texture2D::Decode(Testing::Files::Read(file), error);
    EXPECT_TRUE(picture) << file << ": " << error;
    return picture;
}

// A new player's first level: the guide with its line, then a hint bought (the first touch,
// which takes the guide away), the hinted piece placed on its cells and the rest, and the light
// over the finished board before the popup comes in.
TEST_P(Screens, TheFirstLevelsGuideAHintAndTheLightOverTheWonBoardFitTheScreen) {
    constexpr int kLevel = 1;
    std::string script;
    std::uint64_t frame = 160;
    Engine::Vector3 hinted;
    {
        PhoneBoard board(GetParam(), kLevel);
        Testing::BoardRun& run = board.run();
        std::vector<Engine::Handle<Game::Shape>> pieces;
        for (const auto& piece : run.battle().Shapes()) {
            if (piece->Real) {
                pieces.push_back(piece);
            }
        }
        // The first hint shows the first real piece of the deal, which goes first.
        const Engine::Handle<Game::Triangle> first = pieces.front()->GetShapeBoxes().front();
        hinted = run.ScreenOf(Testing::BoardRun::Centre(run.BoardCell(first->rowAndCol)));
        for (const auto& piece : pieces) {
            const Engine::Vector3 down = Testing::BoardRun::Centre(piece->GetShapeBoxes().front());
            const Engine::Vector3 at = run.Drag(piece, piece->GetShapeBoxes().front()->rowAndCol);
            script += board.Touch(frame++, "down", down);
            script += board.Touch(frame++, "move", at);
            script += board.Touch(frame++, "up", at);
            if (piece == pieces.front()) {
                frame += 20;
                script += Shot(frame++, folder_, "placed");
            }
            frame += 20;
        }
        ASSERT_EQ(run.wins(), 1) << "the test's own run wins the level";
    }
    script += Shot(100, folder_, "guide");
    script += Line(120, R"("tap": "TipsBtn")");
    script += Shot(150, folder_, "hint");
    script += Shot(frame + 20, folder_, "sweep");
    script += Line(frame + 30, R"("quit": true)");
    Play(script, {"--scene", "BattleScene", "--level", std::to_string(kLevel)});
    Check({"guide", "hint", "placed", "sweep"});

    // The hinted cell reads as a hint, not as the piece placed there.
    const auto hint = PictureOf(folder_ / "hint.png");
    const auto placed = PictureOf(folder_ / "placed.png");
    ASSERT_TRUE(hint && placed);
    const int side = std::max(4, GetParam().width / 120);
    const Engine::Color a = MeanAround(*hint, hinted, side);
    const Engine::Color b = MeanAround(*placed, hinted, side);
    const float apart = std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
    EXPECT_GT(apart, 0.25f) << "hint " << a.r << "," << a.g << "," << a.b << " placed " << b.r
                            << "," << b.g << "," << b.b;
}

// The sizes the game is laid out for; the tall phones with the parts their devices cover.
const Phone kPhones[] = {
    {1536, 2048, 0, 0, "en_US"},
    {1536, 2048, 0, 0, "zh_CN"},
    {1200, 1920, 0, 0, "en_US"},
    {1200, 1920, 0, 0, "zh_CN"},
    {720, 1280, 0, 0, "en_US"},
    {720, 1280, 0, 0, "zh_CN"},
    {1080, 1920, 0, 0, "en_US"},
    {1080, 1920, 0, 0, "zh_CN"},
    {1080, 2160, 72, 0, "en_US"},
    {1080, 2160, 72, 0, "zh_CN"},
    {1080, 2400, 96, 48, "en_US"},
    {1080, 2400, 96, 48, "zh_CN"},
    {1170, 2532, 141, 102, "en_US"},
    {1170, 2532, 141, 102, "zh_CN"},
    {1440, 3200, 128, 64, "en_US"},
    {1440, 3200, 128, 64, "zh_CN"},
    // Turned on their side: phones, tablets, a desktop window; the last is a phone's browser
    // of 915 x 412 density-independent pixels at 2.625 pixels each.
    {1280, 720, 0, 0, "en_US"},
    {1280, 720, 0, 0, "zh_CN"},
    {2400, 1080, 0, 0, "en_US"},
    {2400, 1080, 0, 0, "zh_CN"},
    {2048, 1536, 0, 0, "en_US"},
    {2048, 1536, 0, 0, "zh_CN"},
    {1280, 800, 0, 0, "en_US"},
    {1280, 800, 0, 0, "zh_CN"},
    {2402, 1082, 0, 0, "en_US", 420},
    {2402, 1082, 0, 0, "zh_CN", 420},
};

INSTANTIATE_TEST_SUITE_P(Phones, Screens, ::testing::ValuesIn(kPhones),
                         [](const ::testing::TestParamInfo<Phone>& phone) {
                             std::string name = NameOf(phone.param);
                             std::replace(name.begin(), name.end(), '-', '_');
                             std::replace(name.begin(), name.end(), '@', '_');
                             return name;
                         });

TEST(LayoutCheck, FindsOutOfTheSafeAreaOverlapsSmallTargetsSmallTextAndGlyphsOutOfTheirBox) {
    auto report = [](nlohmann::json buttons, nlohmann::json texts) {
        // A quarter of a pixel a density-independent pixel: 48 dp are 12 pixels, 12 dp are 3.
        return nlohmann::json{{"screen", {100, 200}},
                              {"dpi", 40},
                              {"safeArea", {0, 10, 100, 180}},
                              {"buttons", std::move(buttons)},
                              {"texts", std::move(texts)}};
    };
    auto button = [](const char* path, nlohmann::json rect, nlohmann::json taker) {
        return nlohmann::json{
            {"path", path}, {"rect", rect}, {"interactable", true}, {"touchGoesTo", taker}};
    };
    auto text = [](const char* path, nlohmann::json rect, nlohmann::json ink, float size = 8,
                   nlohmann::json topmost = nullptr) {
        nlohmann::json t = {{"path", path}, {"text", "x"}, {"rect", rect}, {"size", size}};
        if (!ink.is_null()) {
            t["ink"] = ink;
            t["topmost"] = topmost;
        }
        return t;
    };
    struct Case {
        const char* what;
        nlohmann::json report;
        std::size_t faults;
    };
    const Case cases[] = {
        {"a sound layout",
         report({button("C/A", {10, 20, 30, 30}, "C/A"), button("C/B", {50, 20, 30, 30}, "C/B"),
                 button("C/A/Close", {20, 25, 12, 12}, "C/A/Close")},
                {text("C/T", {10, 100, 80, 40}, {12, 105, 70, 30}),
                 text("C/A/Label", {10, 20, 30, 30}, {12, 22, 20, 20}, 8, "C/A"),
                 text("C/U", {10, 140, 80, 40}, {12, 145, 70, 30})}),
         0},
        {"a button in the covered top", report({button("C/A", {10, 5, 30, 30}, "C/A")}, {}), 1},
        {"a text past the bottom", report({}, {text("C/T", {10, 170, 80, 40}, nullptr)}), 1},
        {"overlapping buttons",
         report({button("C/A", {10, 20, 30, 30}, "C/A"), button("C/B", {30, 20, 30, 30}, "C/B")},
                {}),
         1},
        {"a button under another",
         report({button("C/A", {10, 20, 30, 30}, "C/B"), button("C/B", {10, 20, 30, 30}, "C/B")},
                {}),
         1},
        {"buttons behind a popup's mask",
         report(
             {button("C/A", {10, 20, 30, 30}, nullptr), button("C/B", {10, 20, 30, 30}, nullptr)},
             {}),
         0},
        {"a button that a popup with a button of its own covers",
         report({[&] {
                     nlohmann::json b = button("C/A", {10, 20, 30, 30}, "C/Popup/OK");
                     b["covered"] = true;
                     return b;
                 }(),
                 button("C/Popup/OK", {10, 20, 30, 30}, "C/Popup/OK")},
                {}),
         0},
        {"a target less than 48 dp high", report({button("C/A", {10, 20, 40, 10}, "C/A")}, {}), 1},
        {"text drawn at less than 12 dp",
         report({}, {text("C/T", {10, 100, 80, 40}, {12, 105, 70, 30}, 1.5f)}), 1},
        {"glyphs out of their box", report({}, {text("C/T", {10, 100, 80, 40}, {8, 105, 70, 30})}),
         1},
        {"texts in front whose glyphs overlap",
         report({}, {text("C/T", {10, 100, 80, 40}, {12, 105, 70, 30}),
                     text("C/U", {10, 120, 80, 40}, {12, 125, 70, 30})}),
         1},
        {"a text over one that a popup covers",
         report({}, {text("C/T", {10, 100, 80, 40}, {12, 105, 70, 30}, 8, "Mask"),
                     text("Popup/U", {10, 120, 80, 40}, {12, 125, 70, 30}, 8, "Popup")}),
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> faults = Testing::LayoutFaults(c.report);
        EXPECT_EQ(faults.size(), c.faults) << (faults.empty() ? "" : faults.front());
    }
}

}  // namespace
