/*
 * Plays the game by itself through simulated touches, so input, popups and board are driven as by
 * a finger. Play is a coroutine that asks Decide for one action at a time, carries it out over
 * several frames and lets the game settle before it asks again. Decide reads the live scene and
 * passes the choice to the popup, level select or board method; these only choose, and Play does
 * the touching. OnWin counts the wins that Play holds against maxWins, and Fail stops the loop.
 */
#include "screens/AutoPlayer.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "board/Battle.h"
#include "board/GameDefine.h"
#include "board/Shape.h"
#include "board/Triangle.h"
#include "board/level/LevelSolver.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Memory.h"
#include "engine/core/Screen.h"
#include "engine/input/InputService.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "framework/forms/UIManager.h"
#include "framework/messaging/MessageCenter.h"
#include "progress/DailyRecord.h"
#include "progress/GameManager.h"
#include "screens/BattleForm.h"
#include "screens/CoverForm.h"
#include "screens/LevelBtnItem.h"
#include "screens/MainForm.h"
#include "screens/PauseForm.h"
#include "screens/TipsForm.h"
#include "screens/WinForm.h"
#include "widgets/SimpleFingerGestures.h"

namespace Game {
namespace {

// The house advert's full-screen card, kept across scene loads while it is up.
constexpr const char* kAdCard = "HouseAdCard";
// The buttons the player presses on popups, by their names in the templates.
constexpr const char* kNextButton = "NextBtn";
constexpr const char* kCloseButton = "CloseBtn";
// Looked up in the whole scene by DecideOnBoard, not inside a popup.
constexpr const char* kPauseButton = "PauseBtn";
// Pressed on the pause popup when a level is being left, and on the win popup when its next button
// cannot be tapped.
constexpr const char* kMenuButton = "MenuBtn";

// Collects every enabled T on active objects; the visitor returns true throughout so that the walk
// covers the whole hierarchy.
template <class T>
std::vector<Engine::Handle<T>> ActiveComponents() {
    std::vector<Engine::Handle<T>> found;
    Engine::Runtime::Current().world().VisitHierarchy([&found](Engine::GameObject& o) {
        if (o.activeInHierarchy()) {
            for (const Engine::Handle<T>& c : o.GetComponents<T>()) {
                if (c->enabled()) {
                    found.push_back(c);
                }
            }
        }
        return true;
    });
    return found;
}

template <class T>
Engine::Handle<T> ActiveComponent() {
    Engine::Handle<T> found;
    Engine::Runtime::Current().world().VisitHierarchy([&found](Engine::GameObject& o) {
        if (o.activeInHierarchy()) {
            if (const Engine::Handle<T> c = o.GetComponent<T>(); c && c->enabled()) {
                found = c;
                // False ends the walk at the first match.
                return false;
            }
        }
        return true;
    });
    return found;
}

// The first object of that name in the subtree that is active in the scene.
Engine::Handle<Engine::GameObject> FindActive(const Engine::GameObject& root,
                                              const std::string& name) {
    // An inactive object hides its whole subtree, so the search need not go below it.
    if (!root.activeInHierarchy()) {
        return {};
    }
    if (root.name() == name) {
        return Engine::MakeHandle(const_cast<Engine::GameObject*>(&root));
    }
    const Engine::Transform& t = root.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (auto found = FindActive(t.GetChildRaw(i)->gameObject(), name)) {
            return found;
        }
    }
    return {};
}

// The middle of the collider's bounds, or the object's own position when it has no collider. Drags
// measure both the held triangle and the goal cell this way, so the two points can be compared.
Engine::Vector3 CentreOf(const Engine::Handle<Triangle>& t) {
    const Engine::Handle<Engine::PolygonCollider2D> collider =
        t->GetComponent<Engine::PolygonCollider2D>();
    return collider ? collider->bounds().center : t->transform().position();
}

// Without a main camera the result is the point (0, 0).
Engine::Vector2 ScreenOf(Engine::Vector3 world) {
    const Engine::Handle<Engine::Camera> camera = Engine::Camera::main();
    return camera ? camera->WorldToScreenPoint(world).xy() : Engine::Vector2{};
}

// t is not clamped: 0 gives a and 1 gives b.
Engine::Vector2 Lerp(Engine::Vector2 a, Engine::Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

}  // namespace

ENGINE_DEFINE_COMPONENT(AutoPlayer)

Engine::Handle<AutoPlayer> AutoPlayer::Create(int wins) {
    const Engine::Handle<Engine::GameObject> go = Engine::GameObject::Create(kObjectName);
    // The player has to outlive scene loads, as a run passes through the cover, the level select
    // and the boards.
    Engine::GameObject::DontDestroyOnLoad(go);
    const Engine::Handle<AutoPlayer> player = go->AddComponent<AutoPlayer>();
    // With 0 or less the run has no set end, as Play checks the count only when maxWins is above
    // 0.
    player->maxWins = wins;
    return player;
}

void AutoPlayer::Start() {
    // The delegate is kept so that OnDestroy can remove the same one that was added.
    winListener_ = TOOLS::MessagingDelegate::Bind(this, &AutoPlayer::OnWin);
    TOOLS::MessageCenter::AddMessageListener(GameDefine::WIN_EVENT, winListener_);
    StartCoroutine(Play());
}

void AutoPlayer::OnDestroy() {
    if (winListener_) {
        TOOLS::MessageCenter::RemoveMessageListener(GameDefine::WIN_EVENT, winListener_);
    }
}

void AutoPlayer::OnWin(std::any) {
    ++wins_;
    // The memory held after each level shows whether a long run grows.
    const std::optional<std::size_t> heap = Engine::Memory::HeapBytes();
    // Either reading may be absent; its part of the log line is then left out.
    const std::optional<std::size_t> resident = Engine::Memory::ResidentBytes();
    const Engine::Handle<GameManager> game = GameManager::GetInstance();
    const std::string what = game->CurrentDaily
                                 ? "the daily puzzle of " + DailyRecord::DateOf(*game->CurrentDaily)
                                 : fmt::format("level {}", game->CurrentLevel);
    Engine::Log::Info(
        fmt::format("AutoPlayer: {} won ({} so far{}{})", what, wins_,
                    heap ? fmt::format("; heap {} KiB", *heap / 1024) : std::string(),
                    resident ? fmt::format("; {} KiB resident", *resident / 1024) : std::string()));
}

// Setting stopped_ ends Play's loop at its next check. Callers still have to return after this
// call, since it does not leave their function.
void AutoPlayer::Fail(const std::string& why) {
    stopped_ = true;
    Engine::Log::Error("AutoPlayer: " + why + "; ending the run");
    Engine::Application::Quit();
}

Engine::Routine AutoPlayer::Play() {
    double lastAction = Engine::Time::time();
    while (!stopped_) {
        if (maxWins > 0 && wins_ >= maxWins) {
            // The last win stays on the screen for a moment before the game quits.
            co_await Engine::WaitForSeconds{kLingerTime};
            Engine::Log::Info(fmt::format("AutoPlayer: {} wins, ending the run", wins_));
            Engine::Application::Quit();
            co_return;
        }
        const Action action = Decide();
        if (action.kind == Action::Kind::Wait) {
            // The time runs from the last action, not from the first wait, so any action starts
            // the count again. Scrolling, look times and notices all come through here as waits
            // and must stay shorter than kStuckSeconds together.
            if (Engine::Time::time() - lastAction > kStuckSeconds) {
                Fail(fmt::format("nothing to do in {} for {} seconds", scene_, kStuckSeconds));
                co_return;
            }
            co_await Engine::WaitForNextFrame{};
            continue;
        }
        Engine::Log::Info("AutoPlayer: " + action.what);
        Engine::InputService& input = Engine::Runtime::Current().Service<Engine::InputService>();
        if (action.kind == Action::Kind::Tap) {
            input.FingerDown(0, action.screen);
            // Press and release fall in different frames, so the game gets a frame with the finger
            // down.
            co_await Engine::WaitForNextFrame{};
            input.FingerUp(0, action.screen);
            co_await Engine::WaitForNextFrame{};
        } else {
            const Engine::Handle<Shape> piece = action.piece;
            const Engine::Handle<Triangle> first = piece->GetShapeBoxes().front();
            // The whole drag is worked out for this one triangle; the rest of the piece follows
            // it.
            const Engine::Vector3 down = CentreOf(first);
            const Engine::Vector2 downScreen = ScreenOf(down);
            input.FingerDown(0, downScreen);
            // The board picks the piece up in the frame the touch begins.
            co_await Engine::WaitForNextFrame{};
            co_await Engine::WaitForNextFrame{};
            const Engine::Handle<BattleForm> form = ActiveComponent<BattleForm>();
            const Engine::Handle<Battle> battle = form ? form->battle : nullptr;
            // The piece may be gone after the two frames, or the board may hold another or none.
            // The finger then goes up where it came down, and Decide chooses again from the board
            // as it is.
            if (!piece || !battle || battle->CtrlShape() != piece) {
                input.FingerUp(0, downScreen);
                co_await Engine::WaitForNextFrame{};
                lastAction = Engine::Time::time();
                continue;
            }
            // Held, the piece is drawn at the board's scale above the finger: the finger goes
            // where it puts the first triangle on its goal.
            Engine::Vector3 goal;
            if (action.kind == Action::Kind::Drag) {
                // Stays the goal when no cell has the target's row and column; the piece then
                // heads back to where it was taken.
                goal = down;
                for (const Engine::Handle<Triangle>& cell : battle->ChessboardBoxes()) {
                    if (cell->rowAndCol == action.target) {
                        goal = CentreOf(cell);
                        break;
                    }
                }
            } else {
                // A lift pairs the first world pose with the first triangle, so both lists must be
                // in the same order.
                goal = piece->GetWorldPoses().front();
            }
            // Measured again after the pick-up, because the held piece has changed its scale and
            // place since down was taken.
            const Engine::Vector3 lifted = CentreOf(first);
            // The shift the triangle still needs is added to the point of the press, then the
            // offset is taken off. With down at y -4, the lifted triangle at -4.5, the goal at 1
            // and an offset of 1, the finger goes to -4 + 5.5 - 1 = 0.5.
            const Engine::Vector3 at =
                down + (goal - lifted) - Engine::Vector3(0.0f, battle->ctrlOffsetY, 0.0f);
            const Engine::Vector2 atScreen = ScreenOf(at);
            // Counting from 1 to kDragFrames makes the last move end exactly on atScreen: with 4
            // frames the parts would be 0.25, 0.5, 0.75 and 1. The casts keep the division from
            // being done in whole numbers.
            for (int k = 1; k <= kDragFrames; ++k) {
                input.FingerMove(0, Lerp(downScreen, atScreen,
                                         static_cast<float>(k) / static_cast<float>(kDragFrames)));
                co_await Engine::WaitForNextFrame{};
            }
            input.FingerUp(0, atScreen);
            co_await Engine::WaitForNextFrame{};
            co_await Engine::WaitForNextFrame{};
            // Only a drag that left its piece unplaced counts as a miss. The key joins the piece's
            // address, used as an identity, with the cell, so misses on different cells are
            // counted apart.
            if (action.kind == Action::Kind::Drag && piece && !piece->Placed()) {
                const auto key =
                    std::make_pair(static_cast<const void*>(piece.Get()),
                                   std::make_pair(static_cast<int>(action.target.row),
                                                  static_cast<int>(action.target.col)));
                // A new key starts at 0 and is raised before the comparison, so with a limit of 3
                // the third miss ends the run.
                if (++attempts_[key] >= kMaxAttempts) {
                    Fail(fmt::format("piece {} does not go onto cell ({}, {}) of level {}",
                                     piece->GetShapeID(), action.target.row, action.target.col,
                                     GameManager::GetInstance()->CurrentLevel));
                    co_return;
                }
            }
        }
        // Taken before the settling pause, which therefore counts towards kStuckSeconds.
        lastAction = Engine::Time::time();
        co_await Engine::WaitForSeconds{kSettleTime};
    }
}

// Picks the next action by what lies on top: the advert first, then popups, then the screen
// itself. An empty Action tells Play to wait a frame and ask again.
AutoPlayer::Action AutoPlayer::Decide() {
    const double now = Engine::Time::time();
    const std::string& scene = Engine::Runtime::Current().scenes().activeSceneName();
    // Misses and the wish to leave belong to one scene and are dropped with it. givenUp_ is kept,
    // as the level select needs it after the board is left.
    if (scene != scene_) {
        scene_ = scene;
        sceneSince_ = now;
        attempts_.clear();
        leaving_ = false;
    }
    // An interstitial holds the touches back from the game until its close button is pressed.
    if (const Engine::Handle<Engine::GameObject> card = Engine::GameObject::Find(kAdCard)) {
        if (const auto close = FindActive(*card, "Close")) {
            if (auto tap = TapOn(close, "the advert's close button")) {
                return *tap;
            }
        }
        return {};
    }
    if (now - sceneSince_ < kLookTime) {
        return {};
    }
    if (!TOOLS::UIManager::GetInstance()->forms().empty()) {
        return DecideOnPopup();
    }
    // Forgotten once no popup is open, so the same popup opened again gets its full look time.
    lastPopup_ = nullptr;
    if (const Engine::Handle<CoverForm> cover = ActiveComponent<CoverForm>()) {
        if (cover->btn) {
            if (auto tap = TapOn(cover->btn, "the play button")) {
                return *tap;
            }
        }
        return {};
    }
    if (ActiveComponent<MainForm>()) {
        return DecideOnLevelSelect();
    }
    if (ActiveComponent<BattleForm>()) {
        return DecideOnBoard();
    }
    return {};
}

// Only the top popup, the last in forms(), is dealt with; those below it wait their turn.
AutoPlayer::Action AutoPlayer::DecideOnPopup() {
    const Engine::Handle<TOOLS::BaseUIForm> top = TOOLS::UIManager::GetInstance()->forms().back();
    if (!top) {
        return {};
    }
    const Engine::Handle<Engine::GameObject> object = Engine::MakeHandle(&top->gameObject());
    // Each change of the top popup starts the look time anew, also when closing one uncovers
    // another.
    if (object != lastPopup_) {
        lastPopup_ = object;
        popupSince_ = Engine::Time::time();
    }
    if (Engine::Time::time() - popupSince_ < kLookTime || top.As<TipsForm>()) {
        // A notice goes away by itself.
        return {};
    }
    // A win goes on to the next level. The pause popup leads to the menu only while a level is
    // being left; otherwise it is closed like other popups and play goes on.
    const char* button = top.As<WinForm>()                 ? kNextButton
                         : leaving_ && top.As<PauseForm>() ? kMenuButton
                                                           : kCloseButton;
    if (const auto target = FindActive(*object, button)) {
        if (auto tap = TapOn(target, object->name() + "/" + button)) {
            return *tap;
        }
    }
    // The daily puzzle's win leads back to the level select.
    if (top.As<WinForm>()) {
        if (const auto menu = FindActive(*object, kMenuButton)) {
            if (auto tap = TapOn(menu, object->name() + "/" + kMenuButton)) {
                return *tap;
            }
        }
    }
    return {};
}

AutoPlayer::Action AutoPlayer::DecideOnLevelSelect() {
    const Engine::Handle<MainForm> main = ActiveComponent<MainForm>();
    if (!main->sfg || main->sfg->IsScrolling()) {
        return {};
    }
    const Engine::Handle<GameManager> game = GameManager::GetInstance();
    // The record's level can lie past the last playable one: level 12 with 10 playable gives 10.
    const int level = std::min(game->GD().Level, game->LastPlayable());
    // This is the only level the method would choose, so entering it again would meet the same
    // board the solver gave up on.
    if (givenUp_.count(level)) {
        Fail(fmt::format("the solver gave up on level {} and no later level is open", level));
        return {};
    }
    for (const Engine::Handle<LevelBtnItem>& item : ActiveComponents<LevelBtnItem>()) {
        if (item->LevelId() == level) {
            if (auto tap = TapOn(Engine::MakeHandle(&item->gameObject()),
                                 fmt::format("the button of level {}", level))) {
                return *tap;
            }
        }
    }
    // Not on this page: turn towards it.
    const int page = main->CountPageId(level);
    const int current = main->sfg->GetCurrentIndex();
    const Engine::Handle<Engine::Button>& turn = page > current ? main->nextBtn : main->lastBtn;
    if (page != current && turn) {
        if (auto tap = TapOn(Engine::MakeHandle(&turn->gameObject()), "a page button")) {
            return *tap;
        }
    }
    return {};
}

AutoPlayer::Action AutoPlayer::DecideOnBoard() {
    // Decide calls this only after it has found an active BattleForm, so the handle is used
    // without a check.
    const Engine::Handle<BattleForm> form = ActiveComponent<BattleForm>();
    const Engine::Handle<Battle> battle = form->battle;
    // Leaving takes two decisions: the pause button here, then the menu button of the pause popup
    // in DecideOnPopup. The change of scene clears leaving_.
    if (leaving_) {
        const auto pause = Engine::GameObject::Find(kPauseButton);
        return pause ? TapOn(pause, "the pause button").value_or(Action{}) : Action{};
    }
    // No move is planned while the board is paused, takes no touches or still holds a piece.
    if (!battle || Battle::pauseUpdate() || !battle->TouchEnabled() || battle->CtrlShape()) {
        return {};
    }
    const std::vector<Engine::Handle<Shape>> shapes = battle->Shapes();
    if (shapes.empty()) {
        return {};
    }
    // The board's own rules and state, as the solver takes them: pieces by their place in the
    // deal, which is the order of Shapes().
    const BoardModel& model = battle->Model();
    // Solved afresh for every move from the pieces as they lie now, so a drop that went wrong or a
    // lifted piece is taken into account by the next plan.
    const LevelSolver solver(model.BoardCells(), model.DealtPieces());
    const Completion completion = solver.CompleteWithin(model.DealtPlacements(), solverBudget);
    // Tested before the plan, because running out of budget says nothing about whether the board
    // can be finished, while a missing plan within the budget means it cannot.
    if (completion.budgetExceeded) {
        return GiveUp(completion.nodes);
    }
    const std::optional<std::vector<Placement>>& plan = completion.plan;
    if (!plan) {
        // The board cannot be finished from here: take the wrongly placed pieces off first.
        for (const Engine::Handle<Shape>& shape : shapes) {
            // Lifts one piece at a time and solves again after it. Placed pieces that are Real and
            // in their right place stay, as do those that take no touch.
            if (shape->Placed() && shape->TouchEnable() &&
                (!shape->Real || !shape->InRightPlace())) {
                Action lift;
                lift.kind = Action::Kind::Lift;
                lift.piece = shape;
                lift.what = fmt::format("lift piece {}", shape->GetShapeID());
                return lift;
            }
        }
        Fail(fmt::format("level {} cannot be finished from the board as it lies",
                         GameManager::GetInstance()->CurrentLevel));
        return {};
    }
    // Nothing is left to place; the win is on its way.
    if (plan->empty()) {
        return {};
    }
    const Placement& next = plan->front();
    Action drag;
    drag.kind = Action::Kind::Drag;
    // The plan names a piece by its index in the deal, which has to be turned into the piece in
    // the scene before it can be dragged.
    drag.piece = battle->PieceView(model.deal()[static_cast<std::size_t>(next.piece)]);
    if (!drag.piece) {
        return {};
    }
    // Play brings the piece's first triangle to this cell, so the plan's cells must be in the
    // order of GetShapeBoxes().
    drag.target = next.cells.front();
    drag.what = fmt::format("piece {} onto ({}, {})", drag.piece->GetShapeID(), drag.target.row,
                            drag.target.col);
    return drag;
}

// Notes the level and starts the way out. The run goes on from the level select, which ends it if
// the same level is the one to play.
AutoPlayer::Action AutoPlayer::GiveUp(std::int64_t nodes) {
    const int level = GameManager::GetInstance()->CurrentLevel;
    Engine::Log::Warning(fmt::format(
        "AutoPlayer: the solver gave up on level {} after {} placements; back to the level select",
        level, nodes));
    givenUp_.insert(level);
    leaving_ = true;
    return {};
}

// Gives a tap at the object's centre, or nothing when a finger could not reach it there; callers
// then try another button or wait.
std::optional<AutoPlayer::Action> AutoPlayer::TapOn(
    const Engine::Handle<Engine::GameObject>& object, const std::string& what) const {
    // A button scaled to nothing (a popup that has not come in yet) takes no touch; it is not
    // looked for on the screen either.
    if (!object || !object->activeInHierarchy() || object->transform().lossyScale().x == 0.0f) {
        return std::nullopt;
    }
    const std::optional<Engine::Vector2> centre = Engine::EventSystem::ScreenCentreOf(*object);
    if (!centre || centre->x < 0.0f || centre->y < 0.0f ||
        centre->x > static_cast<float>(Engine::Screen::width()) ||
        centre->y > static_cast<float>(Engine::Screen::height())) {
        return std::nullopt;
    }
    // Only what a finger there would really touch: not a button under a popup or an advert.
    const Engine::Handle<Engine::GameObject> hit =
        Engine::Runtime::Current().Service<Engine::EventSystem>().Raycast(*centre);
    // A hit on a child, such as a button's label, counts as a hit on the button.
    if (!hit || !(hit == object || hit->transform().IsChildOf(object->transform()))) {
        return std::nullopt;
    }
    Action tap;
    tap.kind = Action::Kind::Tap;
    tap.screen = *centre;
    tap.what = "tap " + what;
    return tap;
}

}  // namespace Game
