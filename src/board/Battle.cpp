#include "board/Battle.h"

#include <algorithm>
#include <map>
#include <optional>

#include <fmt/format.h>

#include "board/Border.h"
#include "board/FixedShuffle.h"
#include "board/GameDefine.h"
#include "board/LevelFile.h"
#include "board/OutlineRule.h"
#include "board/Shape.h"
#include "board/ShapeData.h"
#include "board/Triangle.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/AssetBoundleManager.h"
#include "framework/AudioManager.h"
#include "framework/MessageCenter.h"
#include "framework/UIManager.h"
#include "progress/GameManager.h"

namespace Game {

ENGINE_DEFINE_COMPONENT(Battle)

namespace {

constexpr const char* kLevelBundle = "level";
// The tray stops adding rows here and adds columns instead.
constexpr int kTrayRowLimit = 12;

int Layer(const char* name) {
    return Engine::LayerMask::NameToLayer(name);
}

}  // namespace

void Battle::Reflect(Engine::TypeBuilder<Battle>& t) {
    t.Field("trianglePrefab0", &Battle::trianglePrefab0)
        .Field("trianglePrefab1", &Battle::trianglePrefab1)
        .Field("shapePrefab", &Battle::shapePrefab)
        .Field("borderPrefab0", &Battle::borderPrefab0)
        .Field("borderPrefab1", &Battle::borderPrefab1)
        .Field("chessboard", &Battle::chessboard)
        .Field("shapesboard", &Battle::shapesboard)
        .Field("highlightboard", &Battle::highlightboard)
        .Field("tipsboard", &Battle::tipsboard)
        .Field("chessboardScale", &Battle::chessboardScale)
        .Field("ctrlOffsetY", &Battle::ctrlOffsetY)
        .Field("highLightColorA", &Battle::highLightColorA)
        .Field("tipsAniController", &Battle::tipsAniController)
        .Field("shapePanel", &Battle::shapePanel)
        .Field("clickSound", &Battle::clickSound)
        .Field("placeSound", &Battle::placeSound)
        .Field("resetSound", &Battle::resetSound)
        .Field("gps", &Battle::gps)
        .Operation("ResetHighlightBoxes", &Battle::ResetHighlightBoxes)
        .Operation("ResetAllShapes", &Battle::ResetAllShapes);
}

void Battle::OnEnable() {
    pauseUpdate = false;
}

void Battle::OnDisable() {
    pauseUpdate = true;
}

bool Battle::HasSceneObjects() const {
    std::vector<std::string> missing;
    const std::pair<const char*, bool> needed[] = {
        {"chessboard", static_cast<bool>(chessboard)},
        {"highlightboard", static_cast<bool>(highlightboard)},
        {"tipsboard", static_cast<bool>(tipsboard)},
        {"shapesboard", static_cast<bool>(shapesboard)},
        {"gps", static_cast<bool>(gps)},
        {"shapePanel", static_cast<bool>(shapePanel)}};
    for (const auto& [field, set] : needed) {
        if (!set) {
            missing.emplace_back(field);
        }
    }
    if (missing.empty()) {
        return true;
    }
    std::string list;
    for (const std::string& field : missing) {
        list += (list.empty() ? "" : ", ") + field;
    }
    Engine::Log::Error("Battle on '" + name() + "': no scene object set for " + list +
                       "; the level is not built");
    return false;
}

void Battle::Start() {
    if (!HasSceneObjects()) {
        return;
    }
    const Engine::Vector3 place = gps->transform().position();
    chessboard->transform().SetPosition(place);
    highlightboard->transform().SetPosition(place);
    tipsboard->transform().SetPosition(place);
    shapeMaskLayerId = Engine::LayerMask::GetMask({GameDefine::SHAPE_LAYER});
    CreateLevel();
    shapeBoardSg = shapesboard->GetComponent<Engine::SortingGroup>();
}

// ---------------------------------------------------------------------------------------------
// Building the level

void Battle::CreateLevel() {
    levelName = LevelFile::AssetName(GameManager::GetInstance()->CurrentLevel);
    const std::shared_ptr<Engine::TextAsset> asset =
        TOOLS::AssetBoundleManager::GetInstance()->LoadAsset<Engine::TextAsset>(kLevelBundle,
                                                                                levelName, false);
    if (!asset) {
        return;
    }
    std::vector<ShapeData> records;
    std::string error;
    if (!LevelFile::ParseRecords(asset->text(), records, error)) {
        Engine::Log::Error(levelName + ": not a level file (a JSON array of pieces): " + error);
        return;
    }
    if (records.empty()) {
        return;
    }
    // Levels that could never be laid out or won are refused whole. A cell whose flag breaks
    // the grid's orientation rule would be drawn over its neighbours and matches no cell of the
    // tray. The board keeps one highlight and one hint cell per coordinate, so a board cell
    // that two real pieces claim cannot be built either.
    std::map<GridCoord, int> owners;
    for (const ShapeData& record : records) {
        for (const std::vector<int>& values : record.shape) {
            const std::optional<GridCell> cell = LevelFile::CellOf(values);
            if (!cell) {
                continue;
            }
            if (cell->fliped != cell->coord.Fliped()) {
                Engine::Log::Error(fmt::format(
                    "{}: cell ({}, {}) of piece {} has flip {} but row + column is {}; the level "
                    "is not built",
                    levelName, cell->coord.row, cell->coord.col, record.id, cell->fliped ? 1 : 0,
                    cell->coord.Fliped() ? "odd" : "even"));
                return;
            }
            if (record.real != 1) {
                continue;
            }
            const auto [it, added] = owners.emplace(cell->coord, record.id);
            if (!added) {
                Engine::Log::Error(fmt::format(
                    "{}: board cell ({}, {}) is repeated (pieces {} and {}); the level is "
                    "not built",
                    levelName, cell->coord.row, cell->coord.col, it->second, record.id));
                return;
            }
        }
    }

    for (const ShapeData& record : records) {
        if (record.shape.empty()) {
            continue;
        }
        if (record.real == 1) {
            CreateChessboardBoxes(record.shape);
        }
        CreateShape(record.id, record.real == 1, record.shape);
    }

    FixedShuffle::Shuffle(shapes, kShuffleSeed);
    FillShapes();

    const Engine::Vector3 c = GameDefine::GetCenter(chessboard);
    const Engine::Vector3 p = chessboard->transform().position();
    const Engine::Vector3 offset = c - p;
    for (const Engine::Handle<Triangle>& box : chessboardBoxes) {
        box->transform().SetLocalPosition(box->transform().localPosition() - offset);
        chessboardBoxColles.push_back(box->GetComponent<Engine::PolygonCollider2D>());
    }

    InstantiateTriangleHighLightAndTipsBoxes();
    CreateBorders();

    if (chessboardScale != 1.0f) {
        const Engine::Vector3 scale(chessboardScale, chessboardScale, chessboardScale);
        chessboard->transform().SetLocalScale(scale);
        highlightboard->transform().SetLocalScale(scale);
        tipsboard->transform().SetLocalScale(scale);
    }
    StartCoroutine(CreateShapeBg());
}

void Battle::CreateChessboardBoxes(const std::vector<std::vector<int>>& data) {
    for (const std::vector<int>& values : data) {
        if (const std::optional<GridCell> cell = LevelFile::CellOf(values)) {
            InstantiateTriangleBox(0, cell->coord.row, cell->coord.col, cell->fliped);
        }
    }
}

void Battle::InstantiateTriangleBox(int id, int row, int col, bool flip) {
    const Engine::Handle<Engine::GameObject> go =
        Engine::GameObject::Instantiate(flip ? trianglePrefab1 : trianglePrefab0);
    if (!go) {
        return;
    }
    go->transform().SetParent(&chessboard->transform(), true);
    const Engine::Handle<Triangle> box = go->GetComponent<Triangle>();
    if (!box) {
        return;
    }
    box->InitTriangle(id, row, col, flip);
    chessboardBoxes.push_back(box);
    go->SetLayer(Layer(GameDefine::BOX_LAYER));
}

void Battle::CreateShape(int id, bool real, const std::vector<std::vector<int>>& data) {
    const Engine::Handle<Engine::GameObject> go = Engine::GameObject::Instantiate(shapePrefab);
    if (!go) {
        return;
    }
    go->SetName(std::to_string(id));
    go->transform().SetParent(&shapesboard->transform(), true);
    const Engine::Handle<Shape> shape = go->GetComponent<Shape>();
    if (!shape) {
        Engine::Log::Error("Battle: the piece template has no Game.Shape; piece " +
                           std::to_string(id) + " is left out");
        return;
    }
    shape->CreateShape(id, real, data);
    shapes.push_back(shape);
}

void Battle::InstantiateTriangleHighLightAndTipsBoxes() {
    for (const Engine::Handle<Triangle>& box : chessboardBoxes) {
        if (const Engine::Handle<Triangle> h =
                CreateTriangleForShow(highlightboard, box, GameDefine::HIGHLIGHT_SORTING_ORDER)) {
            h->ChangeColorA(highLightColorA);
            highLightBoxes.emplace(box->rowAndCol, h);
        }
        if (const Engine::Handle<Triangle> t =
                CreateTriangleForShow(tipsboard, box, GameDefine::TIPS_SORTING_ORDER)) {
            t->AddTipsAnimator(tipsAniController);
            tipsBoxes.emplace(box->rowAndCol, t);
        }
    }
}

Engine::Handle<Triangle> Battle::CreateTriangleForShow(
    const Engine::Handle<Engine::GameObject>& board, const Engine::Handle<Triangle>& chessboardBox,
    int order) {
    const Engine::Handle<Engine::GameObject> go =
        Engine::GameObject::Instantiate(chessboardBox->Fliped ? trianglePrefab1 : trianglePrefab0);
    if (!go) {
        return {};
    }
    go->transform().SetParent(&board->transform(), true);
    const Engine::Handle<Triangle> cell = go->GetComponent<Triangle>();
    if (!cell) {
        return {};
    }
    if (const auto renderer = go->GetComponent<Engine::SpriteRenderer>()) {
        renderer->sortingOrder = order;
    }
    cell->InitTriangle(0, chessboardBox->rowAndCol.row, chessboardBox->rowAndCol.col,
                       chessboardBox->Fliped);
    go->transform().SetLocalPosition(chessboardBox->transform().localPosition());
    go->SetLayer(Layer(GameDefine::SHADOW_LAYER));
    go->SetActive(false);
    return cell;
}

void Battle::CreateBorders() {
    OutlineRule::Apply(
        chessboardBoxes,
        [this](const Engine::Handle<Triangle>& cell, GridCoord offset) {
            return CheckBorder(cell, offset);
        },
        [this](bool flip, int dir) { return CreateBorder(flip, dir); });
}

bool Battle::CheckBorder(const Engine::Handle<Triangle>& box, GridCoord offsetPos) const {
    // Every board coordinate has its highlight cell, so the map answers which ones exist.
    return highLightBoxes.count(box->rowAndCol + offsetPos) == 0;
}

Engine::Handle<Engine::GameObject> Battle::CreateBorder(bool flip, int dir) {
    const Engine::Handle<Engine::GameObject> go =
        Engine::GameObject::Instantiate(flip ? borderPrefab1 : borderPrefab0);
    if (!go) {
        return go;
    }
    if (const Engine::Handle<Border> border = go->GetComponent<Border>()) {
        border->ChangeBorder(dir);
    }
    return go;
}

// ---------------------------------------------------------------------------------------------
// The tray

bool Battle::CheckPlaceValid(int r, int c) const {
    return r >= 0 && r < placeRow && c >= 0 && c < placeCol;
}

Battle::Offsets Battle::GetBoxesOffsets(const Engine::Handle<Shape>& shape) const {
    Offsets offsets;
    const std::vector<Engine::Handle<Triangle>>& boxes = shape->GetShapeBoxes();
    if (boxes.empty()) {
        return offsets;
    }
    const GridCoord first = boxes.front()->rowAndCol;
    offsets.emplace_back(GridCoord(0, 0), boxes.front()->Fliped);
    for (std::size_t i = 1; i < boxes.size(); ++i) {
        const GridCoord offset = boxes[i]->rowAndCol - first;
        // A map of offsets: a cell listed twice counts once, as first listed.
        const bool known = std::any_of(offsets.begin(), offsets.end(),
                                       [&](const auto& entry) { return entry.first == offset; });
        if (!known) {
            offsets.emplace_back(offset, boxes[i]->Fliped);
        }
    }
    return offsets;
}

void Battle::Fill(const BoolGrid& flips, BoolGrid& flags,
                  const std::vector<GridCoord>& boxes) const {
    auto mark = [&](int r, int c) {
        if (CheckPlaceValid(r, c)) {
            flags[r][c] = true;
        }
    };
    for (const GridCoord& box : boxes) {
        const int a = box.row;
        const int b = box.col;
        for (int r = a - 1; r <= a + 1; ++r) {
            for (int c = b - 1; c <= b + 1; ++c) {
                mark(r, c);
            }
        }
        mark(a, b - 2);
        mark(a, b + 2);
        // The row across the cell's horizontal edge.
        const int across = flips[a][b] ? a - 1 : a + 1;
        mark(across, b - 2);
        mark(across, b + 2);
    }
}

bool Battle::CellsFit(const Offsets& offsets, GridCoord at, const BoolGrid& flips,
                      const BoolGrid& flags, std::vector<GridCoord>& cells) const {
    cells.clear();
    for (const auto& [offset, flip] : offsets) {
        const GridCoord target = offset + at;
        if (!CheckPlaceValid(target.row, target.col) || flips[target.row][target.col] != flip ||
            flags[target.row][target.col]) {
            return false;
        }
        cells.push_back(target);
    }
    return true;
}

Battle::BoolGrid Battle::TrayFlips() const {
    BoolGrid flips(placeRow, std::vector<bool>(placeCol, false));
    for (int r = 0; r < placeRow; ++r) {
        for (int c = 0; c < placeCol; ++c) {
            flips[r][c] = GridCoord::IsFliped(r, c);
        }
    }
    return flips;
}

bool Battle::PackPass(Anchors& anchors, const std::vector<Engine::Handle<Shape>>* strays) {
    const BoolGrid flips = TrayFlips();
    BoolGrid flags(placeRow, std::vector<bool>(placeCol, false));
    std::vector<GridCoord> cells;
    auto isStray = [&](const Engine::Handle<Shape>& shape) {
        return strays && std::find(strays->begin(), strays->end(), shape) != strays->end();
    };
    // Pieces that fit nowhere lie at the tray's origin; their cells and margin are kept free
    // of the others, so every other piece can still be picked up on its own.
    if (strays) {
        for (const Engine::Handle<Shape>& stray : *strays) {
            cells.clear();
            for (const auto& [offset, flip] : GetBoxesOffsets(stray)) {
                if (CheckPlaceValid(offset.row, offset.col)) {
                    cells.push_back(offset);
                }
            }
            Fill(flips, flags, cells);
            anchors.emplace_back(stray, GridCoord(0, 0));
        }
    }

    int attempts = 0;
    bool all = true;
    int r = 0;
    int c = 0;
    for (const Engine::Handle<Shape>& shape : shapes) {
        if (isStray(shape)) {
            continue;
        }
        const Offsets offsets = GetBoxesOffsets(shape);
        const GridCoord start(r, c);
        bool found = false;
        while (true) {
            ++attempts;
            if (CellsFit(offsets, GridCoord(r, c), flips, flags, cells)) {
                Fill(flips, flags, cells);
                anchors.emplace_back(shape, GridCoord(r, c));
                found = true;
                break;
            }
            if (++c >= placeCol) {
                c = 0;
                ++r;
            }
            if (r >= placeRow) {
                break;
            }
        }
        if (!found && strays) {
            // Fits on the empty grid but not beside the others: it joins the strays.
            Engine::Log::Error(
                fmt::format("{}: piece {} finds no room in the tray; it is left "
                            "at the tray's origin",
                            levelName, shape->GetShapeID()));
            anchors.emplace_back(shape, GridCoord(0, 0));
            r = start.row;
            c = start.col;
        } else if (!found) {
            all = false;
        }
    }
#ifdef FACETS_DEV_BUILD
    Engine::Log::Info("本轮填充次数:" + std::to_string(attempts));
#endif
    return all;
}

bool Battle::FitsEmptyTray(const Engine::Handle<Shape>& shape) const {
    const BoolGrid flips = TrayFlips();
    const BoolGrid flags(placeRow, std::vector<bool>(placeCol, false));
    const Offsets offsets = GetBoxesOffsets(shape);
    std::vector<GridCoord> cells;
    for (int r = 0; r < placeRow; ++r) {
        for (int c = 0; c < placeCol; ++c) {
            if (CellsFit(offsets, GridCoord(r, c), flips, flags, cells)) {
                return true;
            }
        }
    }
    return false;
}

void Battle::FillShapes() {
    const int n = static_cast<int>(shapes.size());
    float scale = n <= 3 ? 0.5f : n <= 6 ? 0.35f : n <= 8 ? 0.3f : 0.25f;
    if (n >= 7) {
        placeRow = std::min(n, kTrayRowLimit);
    }
    if (const Engine::Handle<Engine::Camera> camera = Engine::Camera::main()) {
        scale *= camera->orthographicSize / 6.4f;
    }

    Anchors anchors;
    while (true) {
        anchors.clear();
        if (PackPass(anchors, nullptr)) {
            break;
        }
        if (placeRow >= kTrayRowLimit && placeCol + 2 > kMaxTrayCols) {
            // The grid has grown past any well-formed level's need: a piece that does not fit
            // the empty grid now never will. It is reported and the others are packed.
            std::vector<Engine::Handle<Shape>> strays;
            for (const Engine::Handle<Shape>& shape : shapes) {
                if (!FitsEmptyTray(shape)) {
                    Engine::Log::Error(fmt::format(
                        "{}: piece {} does not fit in the tray (its cells break the grid's "
                        "orientation rule or span too many rows); it is left at the tray's origin",
                        levelName, shape->GetShapeID()));
                    strays.push_back(shape);
                }
            }
            anchors.clear();
            PackPass(anchors, &strays);
            break;
        }
        if (placeRow >= kTrayRowLimit) {
            placeCol += 2;
        } else {
            placeRow += 2;
        }
#ifdef FACETS_DEV_BUILD
        Engine::Log::Info("形状未填充满，扩充行数至" + std::to_string(placeRow));
#endif
    }

    for (const auto& [shape, anchor] : anchors) {
        const std::vector<Engine::Handle<Triangle>>& boxes = shape->GetShapeBoxes();
        if (boxes.empty()) {
            continue;
        }
        const Engine::Vector3 p(Triangle::GetTrianglePosition(anchor.row, anchor.col));
        const Engine::Vector3 first = boxes.front()->transform().position();
        const Engine::Vector3 own = shape->transform().position();
        shape->transform().SetLocalPosition(p - first - own);
    }

    shapesboard->transform().SetLocalScale({scale, scale, scale});

    packedCameraSize_ = 0.0f;
    if (const Engine::Handle<Engine::Camera> camera = Engine::Camera::main()) {
        packedCameraSize_ = camera->orthographicSize;
    }
    packedPanelY_ = shapePanel->transform().position().y;
    const Engine::Vector3 m = GameDefine::GetCenter(shapesboard);
    const Engine::Vector3 d = m - Engine::Vector3(0.0f, shapePanel->transform().position().y, 0.0f);
    for (const Engine::Handle<Shape>& shape : shapes) {
        shape->transform().SetPosition(shape->transform().position() - d);
        shape->ResetAndRecordPosition();
    }
}

Engine::Routine Battle::CreateShapeBg() {
    co_await Engine::WaitForEndOfFrame{};
    const int defaultLayer = Layer(GameDefine::DEFALUT_LAYER);
    for (const Engine::Handle<Shape>& shape : shapes) {
        if (!shape) {
            continue;
        }
        const Engine::Handle<Engine::GameObject> bg =
            Engine::GameObject::Create(shape->gameObject().name() + "_bg");
        bg->transform().SetParent(&shapesboard->transform(), true);
        bg->transform().SetLocalScale(Engine::Vector3::One());
        std::vector<Engine::Handle<Engine::GameObject>> cells;
        for (const Engine::Handle<Triangle>& t : shape->GetShapeBoxes()) {
            const Engine::Handle<Engine::GameObject> go =
                Engine::GameObject::Instantiate(t->Fliped ? trianglePrefab1 : trianglePrefab0);
            if (!go) {
                continue;
            }
            go->transform().SetParent(&bg->transform(), true);
            if (const Engine::Handle<Triangle> cell = go->GetComponent<Triangle>()) {
                cell->InitTriangle(0, t->rowAndCol.row, t->rowAndCol.col, t->Fliped);
            }
            go->SetLayer(defaultLayer);
            go->transform().SetLocalScale(Engine::Vector3::One());
            if (const auto renderer = go->GetComponent<Engine::SpriteRenderer>()) {
                renderer->SetColor(Engine::Color::Black());
            }
            cells.push_back(go);
        }
        const Engine::Vector3 m = GameDefine::GetCenter(bg);
        for (const Engine::Handle<Engine::GameObject>& go : cells) {
            go->transform().SetPosition(go->transform().position() - m);
        }
        bg->transform().SetPosition(shape->transform().position());
        co_await Engine::WaitForEndOfFrame{};
    }
}

// ---------------------------------------------------------------------------------------------
// Drag and drop

void Battle::Relayout() {
    const Engine::Handle<Engine::Camera> camera = Engine::Camera::main();
    if (!gps || !shapePanel || !chessboard || !shapesboard || !camera ||
        packedCameraSize_ <= 0.0f) {
        return;
    }
    const Engine::Vector3 to = gps->transform().position();
    const Engine::Vector3 at = chessboard->transform().position();
    const Engine::Vector3 boardShift(to.x - at.x, to.y - at.y, 0.0f);
    for (const Engine::Handle<Engine::GameObject>& board :
         {chessboard, highlightboard, tipsboard}) {
        if (board) {
            board->transform().SetPosition(board->transform().position() + boardShift);
        }
    }
    // The tray hangs from the world's origin; scaling it scales its pieces' places about it.
    const float r = camera->orthographicSize / packedCameraSize_;
    const float panelY = shapePanel->transform().position().y;
    const Engine::Vector3 trayShift(0.0f, panelY - packedPanelY_ * r, 0.0f);
    Engine::Transform& tray = shapesboard->transform();
    const float k = tray.localScale().x * r;
    tray.SetLocalScale({k, k, k});
    for (int i = 0; i < tray.childCount(); ++i) {
        Engine::Transform& child = *tray.GetChildRaw(i);
        child.SetPosition(child.position() + trayShift);
    }
    for (const Engine::Handle<Shape>& shape : shapes) {
        if (!shape) {
            continue;
        }
        shape->MoveHome(r, trayShift);
        if (shape->Placed && k != 0.0f) {
            const float s = chessboardScale / k;
            shape->transform().SetLocalScale({s, s, s});
            const std::vector<Engine::Handle<Triangle>>& cells = shape->GetShapeBoxes();
            const std::vector<Engine::Handle<Triangle>>& onto = shape->GetPlaceBoxes();
            for (std::size_t i = 0; i < cells.size() && i < onto.size(); ++i) {
                cells[i]->transform().SetPosition(onto[i]->transform().position());
            }
        }
    }
    packedCameraSize_ = camera->orthographicSize;
    packedPanelY_ = panelY;
}

void Battle::Update() {
    if (relayout_) {
        relayout_ = false;
        Relayout();
    }
    if (pauseUpdate) {
        return;
    }
    ResetSortingOrder();
    if (!touchEnable) {
        return;
    }
    if (Engine::Input::touchCount() != 1) {
        return;
    }
    const Engine::Touch touch = Engine::Input::GetTouch(0);
    const Engine::Vector3 pos(touch.position.x, touch.position.y, 0.0f);
    switch (touch.phase) {
        case Engine::TouchPhase::Began:
            DoTouchStart(pos);
            break;
        case Engine::TouchPhase::Moved:
            DoTouchMoved(pos);
            break;
        case Engine::TouchPhase::Ended:
            DoTouchEnd(pos);
            break;
        case Engine::TouchPhase::Canceled:
            DoTouchCancel();
            break;
        case Engine::TouchPhase::Stationary:
            break;
    }
}

void Battle::ResetSortingOrder() {
    const bool popup = TOOLS::UIManager::GetInstance()->HasPopForm();
    touchEnable = !popup;
    if (!shapeBoardSg) {
        return;
    }
    if (popup && shapeBoardSg->sortingOrder == 1) {
        shapeBoardSg->sortingOrder = -1;
    } else if (!popup && shapeBoardSg->sortingOrder == -1) {
        shapeBoardSg->sortingOrder = 1;
    }
}

void Battle::PlaySound(const std::string& name) const {
    TOOLS::AudioManager::GetInstance()->PlaySound(name, true, false);
}

void Battle::DoTouchStart(Engine::Vector3 pos) {
    const Engine::Handle<Engine::Camera> camera = Engine::Camera::main();
    if (!camera) {
        return;
    }
    const Engine::Vector3 w = camera->ScreenToWorldPoint(pos);
    const Engine::Handle<Engine::Collider2D> hit =
        Engine::Physics2D::OverlapCircle({w.x, w.y}, 0.1f, shapeMaskLayerId);
    if (!hit) {
        return;
    }
    const Engine::Handle<Engine::Transform> parent = hit->transform().parent();
    const Engine::Handle<Shape> shape = parent ? parent->GetComponent<Shape>() : nullptr;
    if (!shape) {
        return;
    }
    ctrlShape = shape;
    if (!ctrlShape->TouchEnable) {
        ctrlShape = nullptr;
        return;
    }
    Engine::Transform& piece = ctrlShape->transform();
    if (const Engine::Handle<Engine::Transform> tray = piece.parent()) {
        const float d = tray->localScale().x;
        if (d != 0.0f) {
            const float s = chessboardScale / d;
            piece.SetLocalScale({s, s, s});
        }
    }
    const Engine::Vector3 at = piece.position();
    relativePos = Engine::Vector3(at.x - w.x, at.y - w.y, 0.0f);
    if (ctrlShape->Placed) {
        ctrlShape->ResetPlaceInPlaced();
    }
    ctrlShape->SetSortingOrder(2);
    ctrlShapeColles.clear();
    for (const Engine::Handle<Triangle>& t : ctrlShape->GetShapeBoxes()) {
        ctrlShapeColles.push_back(t->GetComponent<Engine::PolygonCollider2D>());
    }
    PlaySound(clickSound);
    ctrlShape->ShowBorder(true);
}

void Battle::DoTouchMoved(Engine::Vector3 pos) {
    if (!ctrlShape) {
        return;
    }
    const Engine::Handle<Engine::Camera> camera = Engine::Camera::main();
    if (!camera) {
        return;
    }
    const Engine::Vector3 w = camera->ScreenToWorldPoint(pos);
    ctrlShape->transform().SetPosition(Engine::Vector3(w.x, w.y + ctrlOffsetY, 0.0f) + relativePos);
    std::vector<Engine::Handle<Triangle>> boxes;
    bool inRightPlace = false;
    if (CheckPlaceDown(boxes, inRightPlace, true)) {
        ShowHighlightBoxes(boxes, ctrlShape->GetShapeID());
    } else {
        ResetHighlightBoxes();
    }
}

void Battle::DoTouchEnd(Engine::Vector3) {
    if (!ctrlShape) {
        return;
    }
    ctrlShape->ShowBorder(false);
    Invoke("ResetHighlightBoxes", 0.0f);
    std::vector<Engine::Handle<Triangle>> boxes;
    bool inRightPlace = false;
    if (CheckPlaceDown(boxes, inRightPlace, false)) {
        PlaySound(placeSound);
        ctrlShape->Place(boxes, inRightPlace);
        ctrlShape = nullptr;
        StartCoroutine(ShowWin());
    } else {
        PlaySound(resetSound);
        ctrlShape->ResetPlace();
        ctrlShape = nullptr;
    }
}

void Battle::DoTouchCancel() {
    if (!ctrlShape) {
        return;
    }
    // A cancel (the game losing the screen, say) ends the drag as if it never happened: the
    // whole piece goes home as it rests there, without the drag's outline and order.
    ResetHighlightBoxes();
    ctrlShape->ShowBorder(false);
    ctrlShape->ResetPlace();
    ctrlShape = nullptr;
}

bool Battle::CheckPlaceDown(std::vector<Engine::Handle<Triangle>>& boxes, bool& inRightPlace,
                            bool isHighLight) {
    boxes.clear();
    inRightPlace = true;
    std::size_t matched = 0;
    std::vector<Engine::Handle<Triangle>> seen;
    GridCoord last;
    GridCoord step;
    const std::vector<Engine::Handle<Triangle>>& own = ctrlShape->GetShapeBoxes();
    const std::size_t n = own.size();
    const std::size_t m = chessboardBoxes.size();
    for (std::size_t i = 0; i < n; ++i) {
        const GridCoord want = i > 0 ? own[i]->rowAndCol - own[i - 1]->rowAndCol : GridCoord();
        if (i >= ctrlShapeColles.size() || !ctrlShapeColles[i]) {
            continue;
        }
        const Engine::Vector3 q = ctrlShapeColles[i]->bounds().center;
        std::size_t j = 0;
        for (; j < m; ++j) {
            const Engine::Handle<Triangle>& box = chessboardBoxes[j];
            if (j < chessboardBoxColles.size() && chessboardBoxColles[j] &&
                chessboardBoxColles[j]->bounds().Contains(q) && !box->Filled &&
                box->Fliped == own[i]->Fliped) {
                break;
            }
        }
        if (j == m) {
            continue;
        }
        const Engine::Handle<Triangle>& box = chessboardBoxes[j];
        if (i > 0) {
            step = box->rowAndCol - last;
        }
        last = box->rowAndCol;
        if (step != want) {
            continue;
        }
        if (isHighLight) {
            const auto h = highLightBoxes.find(box->rowAndCol);
            if (h == highLightBoxes.end() ||
                std::find(seen.begin(), seen.end(), h->second) != seen.end()) {
                continue;
            }
            seen.push_back(h->second);
            boxes.push_back(h->second);
        } else {
            boxes.push_back(box);
        }
        ++matched;
        if (inRightPlace && box->rowAndCol != own[i]->rowAndCol) {
            inRightPlace = false;
        }
    }
    return matched == n;
}

void Battle::ShowHighlightBoxes(const std::vector<Engine::Handle<Triangle>>& newHighLightBoxes,
                                int id) {
    auto listed = [&](const Engine::Handle<Triangle>& c) {
        return std::find(newHighLightBoxes.begin(), newHighLightBoxes.end(), c) !=
               newHighLightBoxes.end();
    };
    for (const Engine::Handle<Triangle>& c : lastHighlightBoxes) {
        if (!c) {
            continue;
        }
        if (listed(c)) {
            c->gameObject().SetActive(true);
            c->ChangeSprite(id);
        } else {
            c->gameObject().SetActive(false);
        }
    }
    for (const Engine::Handle<Triangle>& c : newHighLightBoxes) {
        if (c && !c->gameObject().activeSelf()) {
            c->gameObject().SetActive(true);
            c->ChangeSprite(id);
        }
    }
    lastHighlightBoxes = newHighLightBoxes;
}

void Battle::ResetHighlightBoxes() {
    for (const auto& [coord, cell] : highLightBoxes) {
        if (cell && cell->gameObject().activeSelf()) {
            cell->gameObject().SetActive(false);
        }
    }
    lastHighlightBoxes.clear();
}

// ---------------------------------------------------------------------------------------------
// Win, hints, decoys

bool Battle::CheckAllInRight() const {
    return std::all_of(shapes.begin(), shapes.end(),
                       [](const Engine::Handle<Shape>& s) { return !s->Real || s->InRightPlace; });
}

bool Battle::CheckAllPlaced() const {
    return std::all_of(shapes.begin(), shapes.end(),
                       [](const Engine::Handle<Shape>& s) { return !s->Real || s->Placed; });
}

bool Battle::CheckAllFill() const {
    return std::all_of(chessboardBoxes.begin(), chessboardBoxes.end(),
                       [](const Engine::Handle<Triangle>& b) { return b->Filled; });
}

bool Battle::CheckWin() const {
    if (CheckAllInRight()) {
        return true;
    }
    return CheckAllPlaced() && CheckAllFill();
}

Engine::Routine Battle::ShowWin() {
    if (!CheckWin()) {
        co_return;
    }
    co_await Engine::WaitForEndOfFrame{};
    for (const Engine::Handle<Shape>& shape : shapes) {
        if (shape && !shape->Real) {
            shape->gameObject().SetActive(false);
        }
    }
    pauseUpdate = true;
    if (shapeBoardSg) {
        shapeBoardSg->sortingOrder = -1;
    }
    TOOLS::MessageCenter::SendMessage(GameDefine::WIN_EVENT);
}

bool Battle::GetTips() {
    for (const Engine::Handle<Shape>& shape : shapes) {
        if (!shape->Real || shape->InRightPlace) {
            continue;
        }
        if (shape->Tipsed) {
            for (const Engine::Handle<Triangle>& t : shape->GetShapeBoxes()) {
                if (const auto tip = tipsBoxes.find(t->rowAndCol); tip != tipsBoxes.end()) {
                    tip->second->PlayTips();
                }
            }
            continue;
        }
        for (const Engine::Handle<Triangle>& t : shape->GetShapeBoxes()) {
            if (const auto tip = tipsBoxes.find(t->rowAndCol); tip != tipsBoxes.end()) {
                tip->second->gameObject().SetActive(true);
                tip->second->ChangeSprite(shape->GetShapeID());
                tip->second->PlayTips();
            }
        }
        shape->Tipsed = true;
        break;
    }
    return std::all_of(shapes.begin(), shapes.end(), [](const Engine::Handle<Shape>& s) {
        return !s->Real || s->InRightPlace || s->Tipsed;
    });
}

bool Battle::CheckHasVirtualShape() const {
    return std::any_of(shapes.begin(), shapes.end(),
                       [](const Engine::Handle<Shape>& s) { return !s->Real; });
}

bool Battle::RemoveVirtualShape() {
    const auto next =
        std::find_if(shapes.begin(), shapes.end(),
                     [](const Engine::Handle<Shape>& s) { return !s->Real && s->TouchEnable; });
    if (next != shapes.end()) {
        (*next)->CullVirtual();
    }
    const auto decoys = std::count_if(shapes.begin(), shapes.end(),
                                      [](const Engine::Handle<Shape>& s) { return !s->Real; });
    const auto removed =
        std::count_if(shapes.begin(), shapes.end(),
                      [](const Engine::Handle<Shape>& s) { return !s->Real && !s->TouchEnable; });
    return decoys != removed;
}

void Battle::ResetAllShapes() {
    for (const Engine::Handle<Shape>& shape : shapes) {
        if (shape->Placed) {
            shape->ResetPlace();
        }
    }
}

}  // namespace Game
