/*
 * Builds a puzzle piece from triangle cells and moves it between the tray, the player's hand and
 * the board. CreateShape makes the cells, centres them and adds hidden borders;
 * ResetAndRecordPosition then notes the home that ResetPlace and the trips home return to. What
 * the piece's state is lives in the board's model and is read through State, while this class
 * keeps the view. One tween, motion_, moves the piece or swells it, and another, pulse_, scales it
 * in the tray; both can write the root's scale, so methods that take over the piece stop them
 * first.
 */
#include "board/Shape.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "board/Battle.h"
#include "board/Border.h"
#include "board/GameDefine.h"
#include "board/Triangle.h"
#include "board/level/LevelFile.h"
#include "board/model/OutlineRule.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Template.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/Transform.h"

namespace Game {

ENGINE_DEFINE_COMPONENT(Shape)

namespace {

constexpr float kPi = 3.14159265f;
// A shake: this many swings either way, this far at first (a share of a triangle's side as
// drawn), dying away.
constexpr float kShakeSwings = 3.0f;
constexpr float kShakeReach = 0.12f;
constexpr float kShakeShare = 0.4f;
// A swell grows the piece by this share at its height.
constexpr float kSwell = 0.12f;
// The pulse of a hinted piece in the tray: one breath in this many seconds, this much larger.
constexpr float kPulseSeconds = 1.2f;
constexpr float kPulseGrowth = 0.08f;

}  // namespace

// The templates come in pairs chosen by a cell's flip: 0 for an unflipped cell, 1 for a flipped
// one.
void Shape::Reflect(Engine::TypeBuilder<Shape>& t) {
    t.Field("trianglePrefab0", &Shape::trianglePrefab0)
        .Field("trianglePrefab1", &Shape::trianglePrefab1)
        .Field("borderPrefab0", &Shape::borderPrefab0)
        .Field("borderPrefab1", &Shape::borderPrefab1);
}

void Shape::Start() {
    sortingGroup = GetComponent<Engine::SortingGroup>();
}

// Looks the group up on demand, so the sorting order can be set before Start has run.
Engine::Handle<Engine::SortingGroup> Shape::Group() {
    if (!sortingGroup) {
        sortingGroup = GetComponent<Engine::SortingGroup>();
    }
    return sortingGroup;
}

void Shape::BindPiece(const Engine::Handle<Battle>& owner, int index) {
    board_ = owner;
    piece_ = index;
}

// Null until BindPiece has given a board and an index of 0 or more. The pointer leads into the
// board's model, so it is fetched anew for each question and not stored.
const PieceState* Shape::State() const {
    return board_ && piece_ >= 0 ? &board_->Model().piece(piece_) : nullptr;
}

bool Shape::InRightPlace() const {
    const PieceState* state = State();
    return state && state->InRightPlace;
}

bool Shape::Placed() const {
    const PieceState* state = State();
    return state && state->Placed;
}

bool Shape::Tipsed() const {
    const PieceState* state = State();
    return state && state->Tipsed;
}

// A piece without a board may be touched, whereas the other state queries answer false for it.
bool Shape::TouchEnable() const {
    const PieceState* state = State();
    return !state || state->TouchEnable;
}

// The steps depend on their order: the cells must exist before they can be centred, and must be
// centred before their layout is recorded. Values that CellOf does not accept as a cell are
// skipped.
void Shape::CreateShape(int id, bool real, const std::vector<std::vector<int>>& data) {
    Real = real;
    shapeID = id;
    for (const std::vector<int>& values : data) {
        if (const std::optional<GridCell> cell = LevelFile::CellOf(values)) {
            InstantiateTriangle(cell->coord.row, cell->coord.col, cell->fliped);
        }
    }
    OffsetTrianglesTransform();
    for (const Engine::Handle<Triangle>& t : triangles) {
        // Kept in the order of triangles, so that GatherTriangles can put each cell back by index.
        layout_.push_back(t->transform().localPosition());
    }
    CreateBorders();
    ShowBorder(false);
}

void Shape::InstantiateTriangle(int row, int col, bool flip) {
    const Engine::Handle<Engine::GameObject> go =
        Engine::GameObject::Instantiate(flip ? trianglePrefab1 : trianglePrefab0);
    if (!go) {
        return;
    }
    go->transform().SetParent(&transform(), true);
    const Engine::Handle<Triangle> triangle = go->GetComponent<Triangle>();
    if (!triangle) {
        return;
    }
    triangle->InitTriangle(shapeID, row, col, flip);
    triangles.push_back(triangle);
    triangle->MarkPieceTriangle();
}

// Makes the point c the origin of the piece, so that moving or scaling the root works about that
// point. Depth is left alone.
void Shape::OffsetTrianglesTransform() {
    const Engine::Vector3 c = GameDefine::GetCenter(Engine::MakeHandle(&gameObject()));
    for (const Engine::Handle<Triangle>& t : triangles) {
        const Engine::Vector3 p = t->transform().localPosition();
        t->transform().SetLocalPosition({p.x - c.x, p.y - c.y, p.z});
    }
}

void Shape::CreateBorders() {
    // Both callbacks use the index on triangles, so the cells passed in must stand in the same
    // order.
    OutlineRule::Apply(
        Triangle::CellsOf(triangles),
        [&](std::size_t i, GridCoord offset) { return CheckBorder(triangles[i], offset); },
        [&](std::size_t i, int dir) {
            triangles[i]->AddBorder(CreateBorder(triangles[i]->Fliped, dir));
        });
}

// True when no cell of this piece lies across the edge, which is when the edge needs a border. For
// a cell at row 2, column 3 and the offset (0, 1), it looks for a cell at row 2, column 4.
bool Shape::CheckBorder(const Engine::Handle<Triangle>& box, GridCoord offsetPos) const {
    const GridCoord neighbour = box->rowAndCol + offsetPos;
    return std::none_of(triangles.begin(), triangles.end(), [&](const Engine::Handle<Triangle>& t) {
        return t->rowAndCol == neighbour;
    });
}

Engine::Handle<Engine::GameObject> Shape::CreateBorder(bool flip, int dir) {
    const Engine::Handle<Engine::GameObject> go =
        Border::Make(flip ? borderPrefab1 : borderPrefab0, dir);
    if (go) {
        go->SetLayer(Engine::LayerMask::NameToLayer(GameDefine::SHAPE_LAYER));
    }
    return go;
}

void Shape::ShowBorder(bool active) {
    for (const Engine::Handle<Triangle>& t : triangles) {
        t->ShowBorder(active);
    }
}

void Shape::SetSortingOrder(int order) {
    if (const Engine::Handle<Engine::SortingGroup> group = Group()) {
        group->sortingOrder = order;
    }
}

// Being const, it cannot store the group it finds as Group does, so it looks it up each time until
// one is stored. Without a group the order is 0.
int Shape::GetSortingOrder() const {
    const Engine::Handle<Engine::SortingGroup> group =
        sortingGroup ? sortingGroup : GetComponent<Engine::SortingGroup>();
    return group ? group->sortingOrder : 0;
}

// The model stores board cells by index, and they are turned into handles here. An unbound piece
// gives an empty list.
std::vector<Engine::Handle<Triangle>> Shape::GetPlaceBoxes() const {
    std::vector<Engine::Handle<Triangle>> boxes;
    if (const PieceState* state = State()) {
        for (const int index : state->placeBoxes) {
            boxes.push_back(board_->BoardCell(index));
        }
    }
    return boxes;
}

// To be called when the piece lies at its home in the tray. The cell positions follow the order of
// triangles, since ResetPlace pairs the two by index.
void Shape::ResetAndRecordPosition() {
    OriginPosition = transform().position();
    for (const Engine::Handle<Triangle>& t : triangles) {
        worldPoses.push_back(t->transform().position());
    }
}

// Changes only the recorded home, not the piece as drawn. With scale 0.5 and a shift of (1, 0), a
// home at (4, 2) becomes (3, 1). A glide under way heads for the new home from its next step.
void Shape::MoveHome(float scale, Engine::Vector3 shift) {
    OriginPosition = OriginPosition * scale + shift;
    for (Engine::Vector3& p : worldPoses) {
        p = p * scale + shift;
    }
}

void Shape::Place(const std::vector<Engine::Handle<Triangle>>& boxes) {
    StopMotion();
    StopPulse();
    SetSortingOrder(1);
    // The root moves before the cells: they are its children, so moving it afterwards would carry
    // them off the board cells they were just set on.
    transform().SetPosition(OriginPosition);
    const std::size_t n = std::min(triangles.size(), boxes.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (boxes[i]) {
            triangles[i]->transform().SetPosition(boxes[i]->transform().position());
        }
    }
}

// The root's position and scale are restored before the cells' world positions, as either would
// shift the cells again. StopMotion has by then completed a running swell, so the cells are back
// at their own size.
void Shape::ResetPlace() {
    StopMotion();
    StopPulse();
    SetSortingOrder(0);
    transform().SetPosition(OriginPosition);
    transform().SetLocalScale(Engine::Vector3::One());
    const std::size_t n = std::min(triangles.size(), worldPoses.size());
    for (std::size_t i = 0; i < n; ++i) {
        triangles[i]->transform().SetPosition(worldPoses[i]);
    }
}

// Only the drawing order drops back to that of a resting piece; position and scale stay.
void Shape::ResetPlaceInPlaced() {
    SetSortingOrder(0);
}

void Shape::PickUp(float boardScale) {
    StopMotion();
    StopPulse();
    if (const auto tray = transform().parent(); tray && tray->localScale().x != 0.0f) {
        // The piece inherits the tray's scale, so that is divided out. With a board scale of 0.8
        // and a tray scale of 0.5 the piece gets 1.6, which the tray brings back to 0.8. A tray
        // scaled to 0 is skipped to avoid dividing by it.
        const float s = boardScale / tray->localScale().x;
        transform().SetLocalScale({s, s, s});
    }
    SetSortingOrder(2);
}

void Shape::CullVirtual() {
    for (const Engine::Handle<Triangle>& t : triangles) {
        if (const auto renderer = t->GetSpriteRenderer()) {
            renderer->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
        }
    }
}

bool Shape::Moving() const {
    return motion_ && motion_->IsActive();
}

void Shape::StopMotion() {
    if (!Moving()) {
        return;
    }
    // A swell is completed because its last step puts every cell back in place at full size. A
    // trip home is killed where it is, since completing it would send the piece home just as
    // something else takes it over.
    if (motionKind_ == Motion::Pop) {
        motion_->Complete();
    } else {
        motion_->Kill();
    }
    motion_.reset();
    motionKind_ = Motion::None;
}

// Unlike StopMotion, this runs either kind to its end, so a piece on its way home arrives at once.
void Shape::FinishMotion() {
    if (Moving()) {
        motion_->Complete();
    }
    motion_.reset();
    motionKind_ = Motion::None;
}

// Place moves the cells one by one, leaving the root apart from where they are drawn. This
// restores their layout under the root and moves the root to make up for it, so nothing appears to
// jump. If the first cell was at x = 5 and its layout puts it at x = 2, the root moves by 3. It
// relies on the cells having kept their arrangement.
void Shape::GatherTriangles() {
    if (triangles.empty() || layout_.size() != triangles.size()) {
        return;
    }
    const Engine::Vector3 before = triangles.front()->transform().position();
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        triangles[i]->transform().SetLocalPosition(layout_[i]);
        triangles[i]->transform().SetLocalScale(Engine::Vector3::One());
    }
    const Engine::Vector3 after = triangles.front()->transform().position();
    transform().SetPosition(transform().position() + (before - after));
}

void Shape::GlideHome(float seconds) {
    TravelHome(seconds, 0.0f);
}

void Shape::ShakeHome(float seconds) {
    TravelHome(seconds, kShakeShare);
}

void Shape::TravelHome(float seconds, float shakeShare) {
    StopMotion();
    StopPulse();
    GatherTriangles();
    // On its way it flies over the pieces at rest.
    SetSortingOrder(2);
    // Read after GatherTriangles, which may have moved the root.
    const Engine::Vector3 from = transform().position();
    const float fromScale = transform().localScale().x;
    // Measured at the drawn scale, so a small piece in the tray shakes less far than one at board
    // size.
    const float reach = kShakeReach * transform().lossyScale().x;
    const Engine::Handle<Shape> self = Engine::MakeHandle(this);
    motion_ = Engine::Tween::Progress(
        transform(), seconds, [self, from, fromScale, shakeShare, reach](float t) {
            // The last step leaves the end to ResetPlace, which sets the recorded positions
            // exactly and lowers the drawing order again.
            if (t >= 1.0f) {
                self->ResetPlace();
                return;
            }
            Engine::Vector3 at = from;
            float scale = fromScale;
            // With a share of 0 this branch is not entered, so a plain glide does not divide by
            // zero. With 0.4, t = 0.2 gives u = 0.5 and half the first reach; t = 0.7 is halfway
            // through the glide, which OutCubic eases to 0.875 of the way.
            if (t < shakeShare) {
                const float u = t / shakeShare;
                at.x += reach * (1.0f - u) * std::sin(2.0f * kPi * kShakeSwings * u);
            } else {
                // Home is read as it is now: the tray may be laid out again on the way.
                const float u = Engine::Evaluate(Engine::Ease::OutCubic,
                                                 (t - shakeShare) / (1.0f - shakeShare));
                at = from + (self->OriginPosition - from) * u;
                scale = fromScale + (1.0f - fromScale) * u;
            }
            self->transform().SetPosition(at);
            self->transform().SetLocalScale({scale, scale, scale});
        });
    motionKind_ = Motion::Glide;
}

void Shape::Pop(float seconds) {
    // An earlier swell must end first, or its enlarged positions would be taken as the resting
    // ones.
    StopMotion();
    if (triangles.empty()) {
        return;
    }
    // The piece swells about the middle of its triangles: each triangle's apex moves away from
    // it as the triangle grows about that apex, which is the whole piece scaled.
    std::vector<Engine::Handle<Engine::Transform>> cells;
    std::vector<Engine::Vector3> at;
    Engine::Vector3 middle;
    for (const Engine::Handle<Triangle>& t : triangles) {
        cells.emplace_back(&t->transform());
        at.push_back(t->transform().position());
        const auto collider = t->GetComponent<Engine::PolygonCollider2D>();
        // The collider's centre stands for the middle of the triangle, as the transform sits at
        // its apex. Without a collider the apex is used.
        middle = middle + (collider ? collider->bounds().center : at.back());
    }
    middle = middle * (1.0f / static_cast<float>(triangles.size()));
    motion_ = Engine::Tween::Progress(transform(), seconds, [cells, at, middle](float t) {
        // The factor rises from 1 to 1.12 at t = 0.5 and falls back. A cell 2 units from the
        // middle is then 2.24 away. At the end the stored positions are written back, so no
        // rounding remains.
        const float k = t >= 1.0f ? 1.0f : 1.0f + kSwell * std::sin(kPi * t);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (cells[i]) {
                cells[i]->SetPosition(t >= 1.0f ? at[i] : middle + (at[i] - middle) * k);
                cells[i]->SetLocalScale({k, k, k});
            }
        }
    });
    motionKind_ = Motion::Pop;
}

bool Shape::Pulsing() const {
    return pulse_ && pulse_->IsActive();
}

// The scale is reset only if a pulse was running, which leaves the scale set by PickUp alone.
// PickUp calls this before it sets that scale.
void Shape::StopPulse() {
    if (Pulsing()) {
        pulse_->Kill();
        transform().SetLocalScale(Engine::Vector3::One());
    }
    pulse_.reset();
}

void Shape::Update() {
    // A hinted piece that lies in the tray breathes until it is taken.
    const bool wanted = board_ && Tipsed() && !Placed() && TouchEnable() &&
                        board_->CtrlShape().Get() != this && !Moving();
    if (wanted && !Pulsing()) {
        const Engine::Handle<Engine::Transform> root = Engine::MakeHandle(&transform());
        pulse_ = Engine::Tween::Progress(transform(), kPulseSeconds, [root](float t) {
            // Goes from 1 through 1.04 at a quarter to 1.08 at half and back to 1, so the endless
            // loop has no jump where it starts again.
            const float s = 1.0f + kPulseGrowth * 0.5f * (1.0f - std::cos(2.0f * kPi * t));
            root->SetLocalScale({s, s, s});
        });
        pulse_->SetLoops(Engine::Tween::kLoopForever);
    } else if (!wanted && Pulsing()) {
        StopPulse();
    }
}

}  // namespace Game
