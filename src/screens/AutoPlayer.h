#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "board/level/GridCoord.h"
#include "board/level/LevelLimits.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "framework/messaging/MessagingDelegate.h"

namespace Game {

class Battle;
class Shape;

// The built-in player (the executable's --autoplay): plays the game the way a person does,
// through the touch screen only. It taps the cover's play button and the level button of the
// furthest level reached, closes the popups it does not need (the sign-in calendar, an
// interstitial once its close button shows), solves each level by dragging pieces with a
// finger (down on a piece, moves, up over the cells the solver picks; wrongly placed pieces
// are lifted first) and presses the win popup's next-level button. It never spends or takes
// coins. After maxWins wins it waits a moment, so the win popup has done its work, and ends
// the run; with maxWins 0 it plays on until the run is ended otherwise.
//
// It reads only what any screen may read (the scene's objects, the board's pieces and cells,
// the player record) and acts only through Engine::InputService, so every press goes the
// game's own way: the UI's routing, the buttons, the board's touch handling.
class AutoPlayer : public Engine::Component {
    ENGINE_COMPONENT(AutoPlayer, Engine::Component, "Game.AutoPlayer")

public:
    static constexpr const char* kObjectName = "_AutoPlayer";
    // Seconds to look at a new screen or popup before acting, and after each action.
    static constexpr float kLookTime = 0.6f;
    static constexpr float kSettleTime = 0.25f;
    // Frames a drag takes from the piece to its cells.
    static constexpr int kDragFrames = 12;
    // Seconds after the last win before the run ends.
    static constexpr float kLingerTime = 1.0f;
    // With nothing to do for this long the player gives up, with an error line.
    static constexpr double kStuckSeconds = 90.0;
    // Drags of one piece onto one place that may fail before the player gives up.
    static constexpr int kMaxAttempts = 3;

    // Wins after which the run ends; 0 plays on.
    int maxWins = 0;
    // Placements the solver may try for one move. When it gives up, the player leaves the level
    // the way a player who cannot solve it does: pause, then back to the level select. The next
    // level is not open before this one is won, so the run ends there.
    std::int64_t solverBudget = LevelLimits{}.maxSolverNodes;

    int Wins() const { return wins_; }

    // The player on an object of its own that survives scene loads.
    static Engine::Handle<AutoPlayer> Create(int maxWins);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // What to do next: tap a point, drag a piece, or wait a frame.
    struct Action {
        enum class Kind { Wait, Tap, Drag, Lift } kind = Kind::Wait;
        Engine::Vector2 screen{};
        Engine::Handle<Shape> piece;
        GridCoord target;
        std::string what;
    };

    Engine::Routine Play();
    Action Decide();
    Action DecideOnPopup();
    Action DecideOnLevelSelect();
    Action DecideOnBoard();
    // A tap on the object's centre when the object is what a finger there would touch.
    std::optional<Action> TapOn(const Engine::Handle<Engine::GameObject>& object,
                                const std::string& what) const;
    void OnWin(std::any);
    // The solver gave up on the current level: leave it.
    Action GiveUp(std::int64_t nodes);
    // Gives up with an error line and ends the run.
    void Fail(const std::string& why);

    int wins_ = 0;
    TOOLS::MessagingDelegate winListener_;
    std::string scene_;
    double sceneSince_ = 0.0;
    Engine::Handle<Engine::GameObject> lastPopup_;
    double popupSince_ = 0.0;
    // Failed drags by piece and target cell.
    std::map<std::pair<const void*, std::pair<int, int>>, int> attempts_;
    bool stopped_ = false;
    // Leaving the current level through the pause popup.
    bool leaving_ = false;
    // Levels the solver gave up on.
    std::set<int> givenUp_;
};

}  // namespace Game
