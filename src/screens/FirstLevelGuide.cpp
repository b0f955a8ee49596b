/*
 * Plays an endless demonstration of dragging one tray piece onto the board. Start picks the piece,
 * builds a copy of it and starts a looping tween, which feeds Show a time from 0 to 1. Show keeps
 * no state between calls: it works out the hand and the copy afresh from the live piece and board.
 * Update watches for the moment to stop and calls Hide, which ends the tween, destroys the copy
 * and switches the object off.
 */
#include "screens/FirstLevelGuide.h"

#include <algorithm>

#include "board/Battle.h"
#include "board/Shape.h"
#include "board/Triangle.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/input/Input.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "progress/GameManager.h"

namespace Game {

ENGINE_DEFINE_COMPONENT(FirstLevelGuide)

namespace {

// A round of the guide, as shares of its time: the hand comes in, presses and the piece lifts,
// the hand carries it, lets go on its place, both fade, a pause.
constexpr float kCome = 0.1f;
constexpr float kLift = 0.2f;
constexpr float kCarry = 0.6f;
constexpr float kLetGo = 0.68f;
constexpr float kFade = 0.85f;
// The hand presses down this much.
constexpr float kPress = 0.15f;

float Share(float t, float from, float to) {
    return std::clamp((t - from) / (to - from), 0.0f, 1.0f);
}

Engine::Vector3 Lerp(Engine::Vector3 a, Engine::Vector3 b, float u) {
    return a + (b - a) * u;
}

// Uses the middle of the collider's bounds when there is one, and the transform's position
// otherwise. Tray triangles and board cells are both measured this way, so their centres can be
// laid on each other.
Engine::Vector3 CentreOf(const Engine::Handle<Triangle>& t) {
    const auto collider = t->GetComponent<Engine::PolygonCollider2D>();
    return collider ? collider->bounds().center : t->transform().position();
}

}  // namespace

void FirstLevelGuide::Reflect(Engine::TypeBuilder<FirstLevelGuide>& t) {
    t.Field("battle", &FirstLevelGuide::battle)
        .Field("hand", &FirstLevelGuide::hand)
        .Field("loopTime", &FirstLevelGuide::loopTime);
}

bool FirstLevelGuide::Wanted() {
    const Engine::Handle<GameManager> game = GameManager::GetInstance();
    // Level 1 itself: not the daily puzzle a new player may try first.
    return !game->CurrentDaily && game->CurrentLevel == 1 && game->GD().Level <= 1;
}

bool FirstLevelGuide::Showing() const {
    return gameObject().activeInHierarchy() && round_ && round_->IsActive();
}

// An unwanted guide leaves piece_ empty, so it ends in the same early exit as a missing hand or a
// tray with no usable piece. The check for a non-empty box list matters later, because Show reads
// the first triangle without testing.
void FirstLevelGuide::Start() {
    if (battle && Wanted()) {
        for (const Engine::Handle<Shape>& shape : battle->Shapes()) {
            if (shape && shape->Real && !shape->GetShapeBoxes().empty()) {
                piece_ = shape;
                break;
            }
        }
    }
    if (!piece_ || !hand) {
        gameObject().SetActive(false);
        return;
    }
    MakeGhost();
    // Puts the hand and the copy in their first pose, both fully transparent, before the tween's
    // first step.
    Show(0.0f);
    round_ = Engine::Tween::Progress(transform(), loopTime, [this](float t) { Show(t); });
    round_->SetLoops(Engine::Tween::kLoopForever);
}

void FirstLevelGuide::Update() {
    // The first touch anywhere, or the piece gone from where the guide takes it.
    if (Engine::Input::touchCount() > 0 || !piece_ || piece_->Placed() ||
        (battle && battle->CtrlShape())) {
        Hide();
    }
}

// The copy is a separate object, not a child of this one, so it has to be destroyed explicitly.
void FirstLevelGuide::OnDestroy() {
    if (ghost_) {
        Engine::GameObject::Destroy(ghost_);
    }
}

void FirstLevelGuide::Hide() {
    if (round_) {
        // The tween is stopped before the copy goes, and the reset makes Showing return false.
        round_->Kill();
        round_.reset();
    }
    if (ghost_) {
        Engine::GameObject::Destroy(ghost_);
    }
    gameObject().SetActive(false);
}

void FirstLevelGuide::MakeGhost() {
    ghost_ = Engine::GameObject::Create(kGhostName);
    for (const Engine::Handle<Triangle>& t : piece_->GetShapeBoxes()) {
        const Engine::Handle<Engine::GameObject> cell = Engine::GameObject::Create("Cell");
        cell->transform().SetParent(&ghost_->transform(), false);
        // Cells keep the local positions they have in the real piece, so moving and scaling the
        // copy's root alone reproduces its shape at either size.
        cell->transform().SetLocalPosition(t->transform().localPosition());
        const auto renderer = cell->AddComponent<Engine::SpriteRenderer>();
        if (const auto real = t->GetSpriteRenderer()) {
            renderer->SetSprite(real->sprite());
        }
        renderer->sortingOrder = kGhostSortingOrder;
    }
}

void FirstLevelGuide::Show(float t) {
    if (!piece_ || !ghost_ || !battle) {
        return;
    }
    // Where things are now (the screen may have been laid out again): the piece at home, the
    // finger on its first triangle, the grip the board keeps, the piece's cells on the board.
    const Engine::Handle<Triangle> first = piece_->GetShapeBoxes().front();
    const Engine::Vector3 root = piece_->transform().position();
    const Engine::Vector3 down = CentreOf(first);
    const float homeScale = piece_->transform().lossyScale().x;
    const float boardScale = battle->chessboardScale;
    // How much the piece grows from tray to board. A home scale of zero would divide by zero, so
    // it counts as no growth.
    const float k = homeScale != 0.0f ? boardScale / homeScale : 1.0f;
    const Engine::Vector3 lift(0.0f, battle->ctrlOffsetY, 0.0f);
    // The offset from the first triangle's centre to the piece's root at tray size. It is not
    // scaled by k, so the finger's end point has to make up for the difference.
    const Engine::Vector3 grip = root - down;
    // If no board cell has the first triangle's rowAndCol, the goal stays at the triangle's own
    // place in the tray.
    Engine::Vector3 goal = down;
    for (const Engine::Handle<Triangle>& cell : battle->ChessboardBoxes()) {
        if (cell && cell->rowAndCol == first->rowAndCol) {
            goal = CentreOf(cell);
            break;
        }
    }
    // The root position that puts the first triangle on the goal at board size. With down - root =
    // (1, 0), k = 2 and goal (5, 3), the root lands at (3, 3).
    const Engine::Vector3 placedRoot = goal - (down - root) * k;
    // Solved backwards from finger + lift + grip, so the carry ends exactly on placedRoot without
    // a jump. Continuing the example with lift (0, 2) and grip (-1, 0), the finger ends at (4, 1).
    const Engine::Vector3 end = placedRoot - lift - grip;

    Engine::Vector3 finger = down;
    Engine::Vector3 ghostAt = root;
    float ghostScale = homeScale;
    float handAlpha = 1.0f;
    float ghostAlpha = kGhostAlpha;
    float press = 1.0f;
    if (t < kCome) {
        handAlpha = Share(t, 0.0f, kCome);
        ghostAlpha = 0.0f;
    } else if (t < kLift) {
        const float u = Share(t, kCome, kLift);
        press = 1.0f - kPress * u;
        ghostAlpha = kGhostAlpha * u;
        // Since grip is root - down, this target is simply root + lift, which is also where the
        // carry begins.
        ghostAt = Lerp(root, down + lift + grip, u);
        ghostScale = homeScale + (boardScale - homeScale) * u;
    } else if (t < kCarry) {
        finger =
            Lerp(down, end, Engine::Evaluate(Engine::Ease::InOutQuad, Share(t, kLift, kCarry)));
        press = 1.0f - kPress;
        ghostAt = finger + lift + grip;
        ghostScale = boardScale;
    } else {
        finger = end;
        press = 1.0f - kPress * (1.0f - Share(t, kCarry, kLetGo));
        ghostAt = placedRoot;
        ghostScale = boardScale;
        // Past kFade both are invisible until the round ends, and the next begins invisible too,
        // so the jump back to the tray is not seen. Halfway through the fade, at t = 0.765, the
        // hand's alpha is 0.5 and the copy's 0.4.
        const float fade = 1.0f - Share(t, kLetGo, kFade);
        handAlpha = fade;
        ghostAlpha = kGhostAlpha * fade;
    }

    Engine::Transform& h = hand->transform();
    // Only x and y follow the finger; the hand keeps its own depth.
    h.SetPosition({finger.x, finger.y, h.position().z});
    h.SetLocalScale({press, press, 1.0f});
    Engine::Color c = hand->color();
    c.a = handAlpha;
    hand->SetColor(c);
    ghost_->transform().SetPosition(ghostAt);
    // The copy is given no parent, so its local scale can take world scales such as homeScale
    // directly.
    ghost_->transform().SetLocalScale({ghostScale, ghostScale, ghostScale});
    for (const auto& renderer : ghost_->GetComponentsInChildren<Engine::SpriteRenderer>()) {
        Engine::Color g = renderer->color();
        g.a = ghostAlpha;
        renderer->SetColor(g);
    }
}

}  // namespace Game
