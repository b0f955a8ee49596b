#include "board/Shape.h"

#include <algorithm>
#include <optional>

#include "board/Battle.h"
#include "board/Border.h"
#include "board/GameDefine.h"
#include "board/Triangle.h"
#include "board/level/LevelFile.h"
#include "board/model/OutlineRule.h"
#include "engine/assets/Template.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/Transform.h"

namespace Game {

ENGINE_DEFINE_COMPONENT(Shape)

void Shape::Reflect(Engine::TypeBuilder<Shape>& t) {
    t.Field("trianglePrefab0", &Shape::trianglePrefab0)
        .Field("trianglePrefab1", &Shape::trianglePrefab1)
        .Field("borderPrefab0", &Shape::borderPrefab0)
        .Field("borderPrefab1", &Shape::borderPrefab1);
}

void Shape::Start() {
    sortingGroup = GetComponent<Engine::SortingGroup>();
}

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

bool Shape::TouchEnable() const {
    const PieceState* state = State();
    return !state || state->TouchEnable;
}

void Shape::CreateShape(int id, bool real, const std::vector<std::vector<int>>& data) {
    Real = real;
    shapeID = id;
    for (const std::vector<int>& values : data) {
        if (const std::optional<GridCell> cell = LevelFile::CellOf(values)) {
            InstantiateTriangle(cell->coord.row, cell->coord.col, cell->fliped);
        }
    }
    OffsetTrianglesTransform();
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

void Shape::OffsetTrianglesTransform() {
    const Engine::Vector3 c = GameDefine::GetCenter(Engine::MakeHandle(&gameObject()));
    for (const Engine::Handle<Triangle>& t : triangles) {
        const Engine::Vector3 p = t->transform().localPosition();
        t->transform().SetLocalPosition({p.x - c.x, p.y - c.y, p.z});
    }
}

void Shape::CreateBorders() {
    OutlineRule::Apply(
        Triangle::CellsOf(triangles),
        [&](std::size_t i, GridCoord offset) { return CheckBorder(triangles[i], offset); },
        [&](std::size_t i, int dir) {
            triangles[i]->AddBorder(CreateBorder(triangles[i]->Fliped, dir));
        });
}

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

int Shape::GetSortingOrder() const {
    const Engine::Handle<Engine::SortingGroup> group =
        sortingGroup ? sortingGroup : GetComponent<Engine::SortingGroup>();
    return group ? group->sortingOrder : 0;
}

std::vector<Engine::Handle<Triangle>> Shape::GetPlaceBoxes() const {
    std::vector<Engine::Handle<Triangle>> boxes;
    if (const PieceState* state = State()) {
        for (const int index : state->placeBoxes) {
            boxes.push_back(board_->BoardCell(index));
        }
    }
    return boxes;
}

void Shape::ResetAndRecordPosition() {
    OriginPosition = transform().position();
    for (const Engine::Handle<Triangle>& t : triangles) {
        worldPoses.push_back(t->transform().position());
    }
}

void Shape::MoveHome(float scale, Engine::Vector3 shift) {
    OriginPosition = OriginPosition * scale + shift;
    for (Engine::Vector3& p : worldPoses) {
        p = p * scale + shift;
    }
}

void Shape::Place(const std::vector<Engine::Handle<Triangle>>& boxes) {
    SetSortingOrder(1);
    transform().SetPosition(OriginPosition);
    const std::size_t n = std::min(triangles.size(), boxes.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (boxes[i]) {
            triangles[i]->transform().SetPosition(boxes[i]->transform().position());
        }
    }
}

void Shape::ResetPlace() {
    SetSortingOrder(0);
    transform().SetPosition(OriginPosition);
    transform().SetLocalScale(Engine::Vector3::One());
    const std::size_t n = std::min(triangles.size(), worldPoses.size());
    for (std::size_t i = 0; i < n; ++i) {
        triangles[i]->transform().SetPosition(worldPoses[i]);
    }
}

void Shape::ResetPlaceInPlaced() {
    SetSortingOrder(0);
}

void Shape::PickUp(float boardScale) {
    if (const auto tray = transform().parent(); tray && tray->localScale().x != 0.0f) {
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

}  // namespace Game
