#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/level/GridCoord.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "framework/messaging/MessagingDelegate.h"
#include "support/ContentDir.h"
#include "support/TestRuntime.h"

namespace Game {
class Battle;
class Shape;
class Triangle;
}  // namespace Game

namespace Testing {

// Designer values of the battle scene that a test may change.
struct BattleSceneOptions {
    float chessboardScale = 1.0f;
    float ctrlOffsetY = 0.0f;
    float highLightColorA = 0.5f;
    float cameraSize = 6.4f;
    Engine::Vector3 gps{0.0f, 2.5f, 0.0f};
    float shapePanelY = -3.5f;
    float shapePanelX = 0.0f;
    // Canvas units.
    Engine::Vector2 shapePanelSize{700.0f, 300.0f};
    Engine::Vector3 shapesboard{0.0f, 0.0f, 0.0f};
};

// A battle scene of the test's making, with the content folder's board templates and hint
// animation, stand-in sprites and sounds, the test's own level bundle and the level generator's
// bundle, on a headless run.
// Touches go through the input layer at world points.
class BoardRun {
public:
    // Level number -> level file text.
    // Without the generator's bundle, no level can be made.
    explicit BoardRun(const std::map<int, std::string>& levels, bool withGenerator = true);
    ~BoardRun();

    // The scene text for the options; the level is the game manager's current level.
    static std::string SceneText(const BattleSceneOptions& options);
    // The board's part of a battle scene file: its objects, and of the UI canvas the canvas
    // itself (with its scaler and the scaler's adapter) and the two layout rectangles the board
    // reads (Gps, ShapePanel). The screen's
    // display and background, which this run neither registers nor has the art for, are left
    // out.
    static std::string BoardPartOf(const std::string& sceneText);
    // Loads the battle scene for the level and steps its first frame (the build).
    Game::Battle& Start(int level, const BattleSceneOptions& options = {});
    // Loads a scene text of the caller's and steps its first frame.
    void StartScene(int level, const std::string& sceneText);

    TestRuntime& rt() { return *rt_; }
    Game::Battle& battle();
    // Steps frames, noting the sounds each one started.
    void Step(int frames = 1);

    Engine::Vector3 ScreenOf(Engine::Vector3 world) const;
    void Down(Engine::Vector3 world, int finger = 0);
    void Move(Engine::Vector3 world, int finger = 0);
    void Up(Engine::Vector3 world, int finger = 0);
    void Cancel(int finger = 0);

    // The piece whose object is named id.
    Engine::Handle<Game::Shape> Piece(int id);
    Engine::Handle<Game::Triangle> BoardCell(Game::GridCoord at);
    // The centre of a triangle's collider bounds: a point inside it.
    static Engine::Vector3 Centre(const Engine::Handle<Game::Triangle>& t);

    // A whole drag, one frame per step: down on the piece's first triangle, a move that puts
    // that triangle over the board cell at target (and nudge further, in world units), up.
    // Returns where the finger was lifted.
    Engine::Vector3 Drag(const Engine::Handle<Game::Shape>& piece, Game::GridCoord target,
                         Engine::Vector3 nudge = {});
    // Only the first two steps: down and the move; the finger stays down.
    Engine::Vector3 PickAndHover(const Engine::Handle<Game::Shape>& piece, Game::GridCoord target,
                                 Engine::Vector3 nudge = {});

    // Sounds started since the last call, oldest first.
    std::vector<std::string> NewSounds();
    // The number of "WinEvent" messages since the start.
    int wins() const { return *wins_; }

private:
    ContentDir content_;
    std::unique_ptr<TestRuntime> rt_;
    std::shared_ptr<int> wins_ = std::make_shared<int>(0);
    TOOLS::MessagingDelegate winListener_;
    void CollectSounds();

    int lastVoice_ = 0;
    std::vector<std::string> sounds_;
};

}  // namespace Testing
