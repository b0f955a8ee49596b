/*
 * Runs one level: builds the board and the tray of pieces, follows a one-finger drag, and handles
 * drops, wins, hints and decoys. model_ holds the rules and the state of the pieces, while
 * boardView_ and the Shape objects draw them; a piece's index in the model is also its slot in
 * pieceViews_. Start builds the level, then Update routes each touch phase to a DoTouch method,
 * and a successful drop starts ShowWin. Placing, lifting and sending home go through helpers that
 * change model and view together. The pauseUpdate flag stops touch handling after a win and while
 * the component is disabled.
 */
#include "board/Battle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "board/BoardRunState.h"
#include "board/Border.h"
#include "board/GameDefine.h"
#include "board/LevelSource.h"
#include "board/PiecePicker.h"
#include "board/Shape.h"
#include "board/TrayFit.h"
#include "board/TrayView.h"
#include "board/Triangle.h"
#include "board/WinSweep.h"
#include "board/level/LevelFile.h"
#include "board/level/ShapeData.h"
#include "board/model/OutlineRule.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Haptics.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/AudioManager.h"
#include "framework/forms/UIManager.h"
#include "framework/messaging/MessageCenter.h"
#include "progress/GameManager.h"

namespace Game {

ENGINE_DEFINE_COMPONENT(Battle)

void Battle::Reflect(Engine::TypeBuilder<Battle>& t) {
    // DoTouchEnd invokes ResetHighlightBoxes by this registered name, so the string here and the
    // one there must stay the same.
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

// The flag lives in a service of the current runtime, not in this object. The returned reference
// is assigned through, by OnEnable, OnDisable and ShowWin.
bool& Battle::pauseUpdate() {
    return Engine::Runtime::Current().Service<BoardRunState>().pauseUpdate;
}

void Battle::OnEnable() {
    // Lifts the pause left by an earlier OnDisable or by a won level.
    pauseUpdate() = false;
}

void Battle::OnDisable() {
    pauseUpdate() = true;
}

// Collects the unset fields into one error line instead of stopping at the first. With tipsboard
// and gps unset, the list reads "tipsboard, gps". The prefabs are not part of this check.
bool Battle::HasSceneObjects() const {
    std::string missing;
    for (const auto& [field, set] : {std::pair{"chessboard", bool(chessboard)},
                                     {"highlightboard", bool(highlightboard)},
                                     {"tipsboard", bool(tipsboard)},
                                     {"shapesboard", bool(shapesboard)},
                                     {"gps", bool(gps)},
                                     {"shapePanel", bool(shapePanel)}}) {
        missing += set ? "" : (missing.empty() ? "" : ", ") + std::string(field);
    }
    if (!missing.empty()) {
        Engine::Log::Error("Battle on '" + name() + "': no scene object set for " + missing +
                           "; the level is not built");
    }
    return missing.empty();
}

void Battle::Start() {
    // The code below uses these handles without testing them. After this return shapeBoardSg stays
    // null, which is why ResetSortingOrder and ShowWin test it.
    if (!HasSceneObjects()) {
        return;
    }
    const Engine::Vector3 place = gps->transform().position();
    chessboard->transform().SetPosition(place);
    highlightboard->transform().SetPosition(place);
    tipsboard->transform().SetPosition(place);
    shapeMaskLayerId = Engine::LayerMask::GetMask({GameDefine::SHAPE_LAYER});
    marks_.Show(GameManager::GetInstance()->Prefs().ColourBlindMarks);
    CreateLevel();
    shapeBoardSg = shapesboard->GetComponent<Engine::SortingGroup>();
}

// ---------------------------------------------------------------------------------------------
// Building the level

void Battle::CreateLevel() {
    const Engine::Handle<GameManager> game = GameManager::GetInstance();
    const int number = game->CurrentLevel;
    LevelSource& source = LevelSource::Current();
    const std::optional<Level> level =
        game->CurrentDaily ? source.Daily(*game->CurrentDaily) : source.Numbered(number);
    // A level that could not be loaded still gets a name, built from the daily or from the number.
    levelName = level ? level->name
                      : (game->CurrentDaily ? LevelSource::DailyName(*game->CurrentDaily)
                                            : LevelFile::AssetName(number));
    if (!level || level->Empty()) {
        return;
    }
    // The model comes first: CreateShape compares its index with the model's pieces, and
    // InstantiateTriangleBox asks the model for cell indices.
    model_ = BoardModel(*level);
    for (const ShapeData& record : LevelFile::ToRecords(level->pieces)) {
        // Only real pieces add cells to the board; a decoy gets a tray piece and nothing else.
        // Three real pieces of 4 cells each plus one decoy give 12 board cells and four pieces.
        if (record.real == 1) {
            CreateChessboardBoxes(record.shape);
        }
        CreateShape(record.id, record.real == 1, record.shape);
    }
    // The tray takes the pieces in the model's deal.
    shapes.clear();
    for (const int d : model_.deal()) {
        if (const Engine::Handle<Shape> shape = PieceView(d)) {
            shapes.push_back(shape);
        }
    }
    FillShapes();
    boardView_.Centre(ViewSetup());
    InstantiateTriangleHighLightAndTipsBoxes();
    // Needs the finished set of board cells, since it walks boardView_.boxes() to find the edges.
    CreateBorders();
    if (chessboardScale != 1.0f) {
        BoardView::Scale(ViewSetup(), chessboardScale);
    }
    StartCoroutine(CreateShapeBg());
}

void Battle::CreateChessboardBoxes(const std::vector<std::vector<int>>& data) {
    for (const std::vector<int>& values : data) {
        // An entry that CellOf cannot turn into a cell is skipped, and the rest of the piece is
        // still built.
        if (const std::optional<GridCell> cell = LevelFile::CellOf(values)) {
            InstantiateTriangleBox(0, cell->coord.row, cell->coord.col, cell->fliped);
        }
    }
}

void Battle::InstantiateTriangleBox(int id, int row, int col, bool flip) {
    // The model's index for the cell goes along with its position. PlaceShape later reads
    // BoardCellIndex() from the drawn cells to tell the model where a piece lies.
    boardView_.AddCell(ViewSetup(), Engine::MakeHandle(this), model_.CellAt({row, col}), id, row,
                       col, flip);
}

void Battle::CreateShape(int id, bool real, const std::vector<std::vector<int>>& data) {
    // Pieces are made in the model's order, one per piece of the level.
    const int index = static_cast<int>(pieceViews_.size());
    // The slot is added before the steps that can fail, so later pieces keep the right index. If
    // piece 1 cannot be made, slot 1 stays empty and piece 2 still lands in slot 2.
    pieceViews_.emplace_back();
    const Engine::Handle<Engine::GameObject> go = Engine::GameObject::Instantiate(shapePrefab);
    if (!go) {
        return;
    }
    go->SetName(std::to_string(id));
    go->transform().SetParent(&shapesboard->transform(), true);
    const Engine::Handle<Shape> shape = go->GetComponent<Shape>();
    if (!shape) {
        // One template makes every piece: said once for the level.
        if (index == 0) {
            Engine::Log::Error("Battle on '" + name() +
                               "': the piece template has no Game.Shape; the level's pieces are "
                               "left out");
        }
        return;
    }
    // A shape beyond the model's pieces is left unbound.
    if (index < static_cast<int>(model_.pieces().size())) {
        shape->BindPiece(Engine::MakeHandle(this), index);
        pieceViews_[index] = shape;
    }
    shape->CreateShape(id, real, data);
    // Above the piece's cells and its outline, in the piece's own sorting group.
    constexpr int kPieceMarkOrder = 2;
    for (const Engine::Handle<Triangle>& cell : shape->GetShapeBoxes()) {
        marks_.Add(cell, id, kPieceMarkOrder);
    }
    // This is only the order of creation; CreateLevel clears the list and refills it in the order
    // of the deal.
    shapes.push_back(shape);
}

BoardView::Setup Battle::ViewSetup() const {
    return {trianglePrefab0, trianglePrefab1, chessboard,       highlightboard,
            tipsboard,       highLightColorA, tipsAniController};
}

void Battle::InstantiateTriangleHighLightAndTipsBoxes() {
    // The layers must exist before the loop below, which gives each hint cell a mark with id 0.
    // GetTips recolours that mark once a piece is hinted there.
    boardView_.BuildLayers(ViewSetup());
    for (const auto& [coord, cell] : boardView_.tipsBoxes()) {
        marks_.Add(cell, 0, GameDefine::TIPS_SORTING_ORDER + 1);
    }
}

Engine::Handle<Triangle> Battle::CreateTriangleForShow(
    const Engine::Handle<Engine::GameObject>& board, const Engine::Handle<Triangle>& chessboardBox,
    int order) {
    return BoardView::MakeLayerCell(ViewSetup(), board, chessboardBox, order);
}

void Battle::CreateBorders() {
    const std::vector<Engine::Handle<Triangle>>& boxes = boardView_.boxes();
    // The rule gets two callbacks: the first tells it whether the neighbour at an offset is off
    // the board, the second attaches a border to the cell on that side.
    OutlineRule::Apply(
        Triangle::CellsOf(boxes),
        [&](std::size_t i, GridCoord offset) { return CheckBorder(boxes[i], offset); },
        [&](std::size_t i, int dir) { boxes[i]->AddBorder(CreateBorder(boxes[i]->Fliped, dir)); });
}

bool Battle::CheckBorder(const Engine::Handle<Triangle>& box, GridCoord offsetPos) const {
    // A negative index means the model has no cell there. For a box at row 2, column 3 and an
    // offset of (0, 1), the question is whether (2, 4) is missing.
    return model_.CellAt(box->rowAndCol + offsetPos) < 0;
}

Engine::Handle<Engine::GameObject> Battle::CreateBorder(bool flip, int dir) {
    // A board border keeps its template's layer and is shown for the whole level.
    return Border::Make(flip ? borderPrefab1 : borderPrefab0, dir);
}

// ---------------------------------------------------------------------------------------------
// The tray

bool Battle::CheckPlaceValid(int r, int c) const {
    return tray_.CheckPlaceValid(r, c);
}

Battle::Offsets Battle::GetBoxesOffsets(const Engine::Handle<Shape>& shape) const {
    // OffsetsOf takes a list of shapes, so the single shape is wrapped and its one entry taken
    // back out.
    return TrayView::OffsetsOf({shape}).front();
}

void Battle::Fill(const BoolGrid& flips, BoolGrid& flags,
                  const std::vector<GridCoord>& boxes) const {
    tray_.Fill(flips, flags, boxes);
}

// Works in two passes: the pieces are first laid out at a scale based on their count, then the
// drawn result is measured and rescaled to suit the panel. The measuring needs the first pass to
// be in place.
void Battle::FillShapes() {
    const Engine::Handle<Engine::Camera> camera = Engine::Camera::main();
    const float cameraSize = camera ? camera->orthographicSize : 0.0f;
    float countScale = TrayPacker::ScaleFactor(static_cast<int>(shapes.size()));
    if (camera) {
        // The scale grows with the camera's view: an orthographic size of 12.8 doubles it, and 6.4
        // leaves it as it is.
        countScale *= cameraSize / 6.4f;
    }
    tray_.square = FillsTrayPanel();
    const TrayLayout layout = tray_.Pack(TrayView::OffsetsOf(shapes));
    TrayView::Report(levelName, shapes, layout);
    const TrayFit::Panel panel = TrayPanel();
    TrayView::Lay(shapes, layout, shapesboard, countScale, panel.centre);
    const Engine::Vector2 drawn = TrayView::DrawnSize(shapesboard);
    // Divides the first scale back out: a tray drawn 3 by 2 at scale 0.5 measures 6 by 4 at scale
    // 1. A scale of zero would divide by zero, so the drawn size is then used unchanged.
    const Engine::Vector2 sizeAtOne =
        countScale > 0.0f ? Engine::Vector2(drawn.x / countScale, drawn.y / countScale) : drawn;
    const float scale =
        TrayFit::ScaleFor(countScale, sizeAtOne, panel.size, FillsTrayPanel(), chessboardScale);
    // The pieces already carry countScale, so only the ratio is applied: going from 0.5 to 0.4
    // passes 0.8.
    if (scale != countScale && countScale > 0.0f) {
        TrayView::Rescale(shapes, shapesboard, scale / countScale, panel.centre, panel.centre,
                          chessboardScale);
    }
    // Relayout starts from these recorded values when it calls trayFit_.Follow.
    trayFit_.Record(cameraSize, countScale, sizeAtOne, panel.centre, scale);
}

TrayFit::Panel Battle::TrayPanel() const {
    // Taking the minimum and maximum of the corners makes the result independent of their order.
    // Corners at x = -3 and x = 3 give a width of 6.
    const std::array<Engine::Vector3, 4> corners = shapePanel->GetWorldCorners();
    Engine::Vector3 lo = corners[0];
    Engine::Vector3 hi = corners[0];
    for (const Engine::Vector3& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), 0.0f};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), 0.0f};
    }
    // The panel is placed by its pivot, its middle.
    const Engine::Vector3 centre = shapePanel->transform().position();
    return {{centre.x, centre.y, 0.0f}, {hi.x - lo.x, hi.y - lo.y}};
}

bool Battle::FillsTrayPanel() {
    // Asked afresh on each call, so Relayout sees the orientation the screen has by then.
    return Engine::Screen::landscape();
}

Engine::Routine Battle::CreateShapeBg() {
    co_await Engine::WaitForEndOfFrame{};
    // The loop is suspended between frames while it holds iterators into shapes, so the list must
    // not be resized until the routine ends. Each handle is tested when its turn comes, as the
    // piece may be gone by then.
    for (const Engine::Handle<Shape>& shape : shapes) {
        if (shape) {
            TrayView::LaySilhouette(shape, shapesboard, trianglePrefab0, trianglePrefab1);
            co_await Engine::WaitForEndOfFrame{};
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Drag and drop

void Battle::Relayout() {
    const Engine::Handle<Engine::Camera> camera = Engine::Camera::main();
    // Tested here because Update can reach this even when Start stopped early over an unset scene
    // object.
    if (gps && shapePanel && chessboard && shapesboard && camera) {
        // Pieces on their way are put where they were going first.
        for (const Engine::Handle<Shape>& shape : shapes) {
            if (shape) {
                shape->FinishMotion();
            }
        }
        BoardView::MoveTo(ViewSetup(), gps->transform().position());
        trayFit_.Follow(shapes, shapesboard, camera->orthographicSize, TrayPanel(),
                        FillsTrayPanel(), chessboardScale);
    }
}

void Battle::Update() {
    // The relayout and the marks are handled before the pause test, so both still take effect
    // while play is paused.
    if (relayout_) {
        relayout_ = false;
        Relayout();
    }
    // The marks follow the preference, whenever it changes.
    if (const bool marks = GameManager::GetInstance()->Prefs().ColourBlindMarks;
        marks != marks_.shown()) {
        marks_.Show(marks);
    }
    if (pauseUpdate()) {
        return;
    }
    // Must run before the touch test, because it sets touchEnable for this frame.
    ResetSortingOrder();
    // With a second finger down no phase is handled, and a dragged piece stays where it is.
    if (!touchEnable || Engine::Input::touchCount() != 1) {
        return;
    }
    const Engine::Touch touch = Engine::Input::GetTouch(0);
    const Engine::Vector3 pos(touch.position.x, touch.position.y, 0.0f);
    if (touch.phase == Engine::TouchPhase::Began) {
        DoTouchStart(pos);
    } else if (touch.phase == Engine::TouchPhase::Moved) {
        DoTouchMoved(pos);
    } else if (touch.phase == Engine::TouchPhase::Ended) {
        DoTouchEnd(pos);
    } else if (touch.phase == Engine::TouchPhase::Canceled) {
        DoTouchCancel();
    }
}

void Battle::ResetSortingOrder() {
    const bool popup = TOOLS::UIManager::GetInstance()->HasPopForm();
    touchEnable = !popup;
    // Only the two orders of the tray's own switch are changed; any other order stays.
    if (shapeBoardSg && shapeBoardSg->sortingOrder == (popup ? 1 : -1)) {
        shapeBoardSg->sortingOrder = popup ? -1 : 1;
    }
}

void Battle::PlaySound(const std::string& name) const {
    TOOLS::AudioManager::GetInstance()->PlaySound(name, true, false);
}

std::vector<Engine::Handle<Shape>> Battle::TouchablePieces() const {
    std::vector<Engine::Handle<Shape>> pieces;
    for (const Engine::Handle<Shape>& shape : shapes) {
        // The test for a negative index comes first because model_.piece needs a valid one.
        if (const int piece = PieceOf(shape); piece >= 0 && model_.piece(piece).TouchEnable) {
            pieces.push_back(shape);
        }
    }
    return pieces;
}

void Battle::Vibrate(float seconds, float strength) {
    if (GameManager::GetInstance()->Prefs().Vibration) {
        Engine::Haptics::Vibrate(seconds, strength);
    }
}

void Battle::DoTouchStart(Engine::Vector3 pos) {
    const Engine::Handle<Engine::Camera> camera = Engine::Camera::main();
    if (!camera) {
        return;
    }
    const Engine::Vector3 w = camera->ScreenToWorldPoint(pos);
    // The reach is the same on every screen: density-independent pixels, as world units here.
    const Engine::Vector3 beside = camera->ScreenToWorldPoint(
        pos + Engine::Vector3(Engine::Screen::DpToPixels(PiecePicker::kReachDp), 0.0f, 0.0f));
    // The second point differs from the first only along screen x, so the distance between them is
    // the reach in world units: 1.0 and 1.4 give 0.4.
    const Engine::Handle<Shape> shape = PiecePicker::Pick(
        TouchablePieces(), {w.x, w.y}, std::fabs(beside.x - w.x), shapeMaskLayerId);
    if (!shape) {
        return;
    }
    ctrlShape = shape;
    // A piece caught on its way home must stop first, or its motion would compete with the finger.
    ctrlShape->StopMotion();
    LiftShape(ctrlShape);
    const Engine::Vector3 at = ctrlShape->transform().position();
    // Measured after the lift, so a shift made by PickUp is included. A piece at (2, 1) touched at
    // (1.5, 0.5) gives (0.5, 0.5); with ctrlOffsetY at 1, moving the finger to (3, 2) then puts
    // the piece at (3.5, 3.5).
    relativePos = Engine::Vector3(at.x - w.x, at.y - w.y, 0.0f);
    ctrlShapeColles.clear();
    for (const Engine::Handle<Triangle>& t : ctrlShape->GetShapeBoxes()) {
        // The list follows the order of the shape's cells. A cell without a collider still takes
        // its place as a null handle, so the indices agree in CheckPlaceDown.
        ctrlShapeColles.push_back(t->GetComponent<Engine::PolygonCollider2D>());
    }
    PlaySound(clickSound);
    ctrlShape->ShowBorder(true);
}

void Battle::DoTouchMoved(Engine::Vector3 pos) {
    const Engine::Handle<Engine::Camera> camera = Engine::Camera::main();
    if (!ctrlShape || !camera) {
        return;
    }
    const Engine::Vector3 w = camera->ScreenToWorldPoint(pos);
    ctrlShape->transform().SetPosition(Engine::Vector3(w.x, w.y + ctrlOffsetY, 0.0f) + relativePos);
    std::vector<Engine::Handle<Triangle>> boxes;
    bool inRightPlace = false;
    // The piece is moved before this test, which reads the positions of its colliders.
    if (CheckPlaceDown(boxes, inRightPlace, true)) {
        ShowHighlightBoxes(boxes, ctrlShape->GetShapeID());
    } else {
        ResetHighlightBoxes();
    }
}

// The touch position is not used: the drop is judged where the last move left the piece.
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
        // The model must know of the placement before ShowWin starts, since that begins with
        // model_.CheckWin().
        PlaceShape(ctrlShape, boxes, inRightPlace);
        ctrlShape->Pop(kPopSeconds);
        Vibrate(kSnapVibrationSeconds, kSnapVibrationStrength);
        ctrlShape = nullptr;
        StartCoroutine(ShowWin());
    } else {
        PlaySound(resetSound);
        ReturnShapeHome(ctrlShape, true);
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
    SendShapeHome(ctrlShape);
    ctrlShape = nullptr;
}

int Battle::PieceOf(const Engine::Handle<Shape>& shape) const {
    // Gives -1 for a null handle and for a shape that belongs to another board or to none. The
    // helpers below do nothing on a negative index.
    return shape && shape->Board().Get() == this ? shape->PieceIndex() : -1;
}

void Battle::PlaceShape(const Engine::Handle<Shape>& shape,
                        const std::vector<Engine::Handle<Triangle>>& boxes, bool inRightPlace) {
    if (const int piece = PieceOf(shape); piece >= 0) {
        std::vector<int> cells;
        for (const Engine::Handle<Triangle>& box : boxes) {
            // Translates the drawn cells back into the model's cell indices.
            cells.push_back(box->BoardCellIndex());
        }
        model_.Place(piece, cells, inRightPlace);
        shape->Place(shape->GetPlaceBoxes());
    }
}

void Battle::SendShapeHome(const Engine::Handle<Shape>& shape) {
    if (const int piece = PieceOf(shape); piece >= 0) {
        shape->ResetPlace();
        model_.TakeOff(piece);
    }
}

void Battle::ReturnShapeHome(const Engine::Handle<Shape>& shape, bool shake) {
    if (const int piece = PieceOf(shape); piece >= 0) {
        // The model takes the piece off at once, while the drawn piece is still on its way home.
        model_.TakeOff(piece);
        if (shake) {
            shape->ShakeHome(kShakeHomeSeconds);
        } else {
            shape->GlideHome(kGlideHomeSeconds);
        }
    }
}

void Battle::LiftShape(const Engine::Handle<Shape>& shape) {
    if (const int piece = PieceOf(shape); piece >= 0) {
        // Only a piece lying on the board has a placement to undo; one from the tray is simply
        // picked up.
        if (model_.piece(piece).Placed) {
            model_.TakeOff(piece);
            shape->ResetPlaceInPlaced();
        }
        shape->PickUp(chessboardScale);
    }
}

bool Battle::CheckPlaceDown(std::vector<Engine::Handle<Triangle>>& boxes, bool& inRightPlace,
                            bool isHighLight) {
    // A triangle lies over a board cell when the cell's collider's bounds hold the centre of
    // the triangle's, as it is drawn.
    std::vector<std::optional<Engine::Vector3>> centres;
    for (const Engine::Handle<Engine::PolygonCollider2D>& collider : ctrlShapeColles) {
        // A missing collider leaves an empty entry instead of being skipped, so entry i still
        // belongs to triangle i. The test below then reports that triangle as lying over no cell.
        centres.push_back(collider ? std::optional(collider->bounds().center) : std::nullopt);
    }
    const auto over = [&](std::size_t i, int cell) {
        return i < centres.size() && centres[i] && boardView_.Holds(cell, *centres[i]);
    };
    const DropResult drop = model_.CheckPlaceDown(ctrlShape->PieceIndex(), over, isHighLight);
    inRightPlace = drop.inRightPlace;
    // Shown comes first in the condition because it is the call that is handed boxes to fill; with
    // the operands swapped, it would be skipped whenever the drop does not land.
    return boardView_.Shown(model_, drop.cells, isHighLight, boxes) && drop.lands;
}

void Battle::ShowHighlightBoxes(const std::vector<Engine::Handle<Triangle>>& newHighLightBoxes,
                                int id) {
    boardView_.ShowPreview(newHighLightBoxes, id);
}

void Battle::ResetHighlightBoxes() {
    boardView_.HidePreview();
}

// ---------------------------------------------------------------------------------------------
// Win, hints, decoys

Engine::Routine Battle::ShowWin() {
    // Started after each successful drop, so it usually ends here, before the first wait.
    if (!model_.CheckWin()) {
        co_return;
    }
    co_await Engine::WaitForEndOfFrame{};
    for (const Engine::Handle<Shape>& shape : shapes) {
        if (shape && !shape->Real) {
            shape->gameObject().SetActive(false);
        }
    }
    // While paused, Update returns before ResetSortingOrder, so the order of -1 set below is not
    // switched back to 1 when no popup is open.
    pauseUpdate() = true;
    if (shapeBoardSg) {
        shapeBoardSg->sortingOrder = -1;
    }
    TOOLS::MessageCenter::SendMessage(GameDefine::WIN_EVENT);
    // The finished board stays in view under a passing light before the popup is seen.
    WinSweep::Start(ViewSetup(), boardView_.boxes(), kWinSweepSeconds);
    Vibrate(kWinVibrationSeconds, kWinVibrationStrength);
}

bool Battle::GetTips() {
    // The model picks the pieces: those in replayed are shown again first, then the newly shown
    // one, if there is one. Only the new piece has its marks recoloured.
    const HintStep step = model_.GetTips();
    auto show = [this](int piece, bool first) {
        const int id = model_.piece(piece).shapeID;
        boardView_.ShowHint(model_.piece(piece).cells, id, first);
        // The hint cells carry the marks of the piece they show.
        if (first) {
            for (const GridCell& cell : model_.piece(piece).cells) {
                if (const auto tip = boardView_.tipsBoxes().find(cell.coord);
                    tip != boardView_.tipsBoxes().end()) {
                    marks_.Recolour(tip->second, id);
                }
            }
        }
    };
    for (const int piece : step.replayed) {
        show(piece, false);
    }
    // A negative value means this step adds no new piece.
    if (step.shown >= 0) {
        show(step.shown, true);
    }
    return step.allHinted;
}

bool Battle::RemoveVirtualShape() {
    // A negative index means no decoy is left to take away; the call then only reports the state.
    if (const int next = model_.NextRemovableDecoy(); next >= 0) {
        const Engine::Handle<Shape> decoy = PieceView(next);
        // A decoy lying on the board is taken off before it is culled, so the model does not cull
        // a piece that still counts as placed.
        if (decoy && model_.piece(next).Placed) {
            SendShapeHome(decoy);
        }
        model_.CullVirtual(next);
        if (decoy) {
            decoy->CullVirtual();
        }
    }
    // Asked after the removal, so the answer tells whether a further call could remove another
    // decoy.
    return model_.CanRemoveVirtualShape();
}

void Battle::ResetAllShapes() {
    // A piece being dragged is not among these, since LiftShape has already taken it off. The
    // others glide home without the shake of a failed drop.
    for (const int piece : model_.PlacedPieces()) {
        if (const Engine::Handle<Shape> shape = PieceView(piece)) {
            ReturnShapeHome(shape, false);
        }
    }
}

}  // namespace Game
