#include <gtest/gtest.h>

#include <filesystem>

#include "BoardRun.h"
#include "board/Battle.h"
#include "board/Shape.h"
#include "board/Triangle.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "support/Files.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

// The levels the build generates and packs into the bundle "level", by number.
std::map<int, std::string> ReadShippedLevels() {
    std::map<int, std::string> levels;
    const fs::path folder(FACETS_LEVELS_DIR);
    if (!fs::is_directory(folder)) {
        return levels;
    }
    for (const auto& item : fs::directory_iterator(folder)) {
        const std::string name = item.path().stem().string();
        if (name.rfind("level_", 0) != 0) {
            continue;
        }
        levels.emplace(std::stoi(name.substr(6)), Testing::Files::Read(item.path()));
    }
    return levels;
}

// The sanitizers make a build several times slower; there every eighth level and the last
// ten, the largest, are built, and every twentieth is played, so the tests stay within
// seconds. Plain builds build every level and play every tenth.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kBuildEvery = 8;
constexpr int kPlayEvery = 20;
#else
constexpr int kBuildEvery = 1;
constexpr int kPlayEvery = 10;
#endif

bool Built(int number, int count) {
    return number % kBuildEvery == 0 || number > count - 10;
}

class ShippedLevels : public ::testing::Test {
protected:
    void SetUp() override {
        levels = ReadShippedLevels();
        if (levels.empty()) {
            GTEST_SKIP() << "no generated levels in " << FACETS_LEVELS_DIR
                         << " (FACETS_BUILD_CONTENT is off)";
        }
    }
    std::map<int, std::string> levels;
};

// The box around what the object and its active descendants draw.
Engine::Bounds Drawn(const Engine::Handle<Engine::GameObject>& go) {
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
    return box;
}

TEST_F(ShippedLevels, EveryLevelBuildsInTheBattleSceneAndFitsThePhoneScreen) {
    Testing::LogCapture log;
    Testing::BoardRun run(levels);
    const std::string scene = Testing::BoardRun::BoardPartOf(
        Testing::Files::Source("content/scenes/BattleScene.scene.json"));
    for (const auto& [number, text] : levels) {
        if (!Built(number, static_cast<int>(levels.size()))) {
            continue;
        }
        SCOPED_TRACE(number);
        run.StartScene(number, scene);
        Game::Battle& battle = run.battle();
        const auto& shapes = battle.Shapes();
        ASSERT_FALSE(shapes.empty());
        std::size_t realCells = 0;
        for (const auto& shape : shapes) {
            realCells += shape->Real ? shape->GetShapeBoxes().size() : 0;
        }
        EXPECT_EQ(battle.ChessboardBoxes().size(), realCells);
        EXPECT_LE(battle.PlaceCol(), Game::Battle::kMaxTrayCols);
        run.Step(static_cast<int>(shapes.size()));
        EXPECT_TRUE(Engine::GameObject::Find(shapes.back()->gameObject().name() + "_bg"));
        ASSERT_TRUE(log.errors().empty()) << log.errors().front();

        // Board and tray stay clear of the screen's sides, of each other, of the top bar and of
        // the bottom row of buttons and the banner. The margins are those of a 12.8 units high
        // view, scaled to the main camera's.
        const Engine::Handle<Engine::Camera> camera = Engine::Camera::main();
        ASSERT_TRUE(camera);
        const float high = camera->orthographicSize;
        const float wide = high * camera->aspect();
        const float unit = high / 6.4f;
        const Engine::Bounds board = Drawn(battle.chessboard);
        const Engine::Bounds tray = Drawn(battle.shapesboard);
        for (const Engine::Bounds& b : {board, tray}) {
            EXPECT_GT(b.min().x, -wide + 0.1f * unit);
            EXPECT_LT(b.max().x, wide - 0.1f * unit);
        }
        EXPECT_LT(board.max().y, high - 1.4f * unit);
        EXPECT_GT(board.min().y, tray.max().y + 0.5f * unit);
        EXPECT_GT(tray.min().y, -high + 2.0f * unit);
    }
}

TEST_F(ShippedLevels, LevelsAreWonByDraggingEachPieceOntoItsOwnCells) {
    Testing::LogCapture log;
    Testing::BoardRun run(levels);
    const std::string scene = Testing::BoardRun::BoardPartOf(
        Testing::Files::Source("content/scenes/BattleScene.scene.json"));
    int played = 0;
    for (const auto& [number, text] : levels) {
        if (number % kPlayEvery != 0 && number != static_cast<int>(levels.size())) {
            continue;
        }
        SCOPED_TRACE(number);
        run.StartScene(number, scene);
        Game::Battle& battle = run.battle();
        const int before = run.wins();
        for (const auto& shape : std::vector<Engine::Handle<Game::Shape>>(battle.Shapes())) {
            if (shape->Real) {
                run.Drag(shape, shape->GetShapeBoxes().front()->rowAndCol);
                ASSERT_TRUE(shape->InRightPlace()) << "piece " << shape->GetShapeID();
            }
        }
        EXPECT_EQ(run.wins(), before + 1);
        ++played;
    }
    EXPECT_GE(played, static_cast<int>(levels.size()) / kPlayEvery);
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

}  // namespace
