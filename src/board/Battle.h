#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/BoardView.h"
#include "board/TrayFit.h"
#include "board/level/GridCoord.h"
#include "board/model/BoardModel.h"
#include "board/model/TrayPacker.h"
#include "engine/anim/fwd.h"
#include "engine/assets/fwd.h"
#include "engine/core/Vector3.h"
#include "engine/physics/fwd.h"
#include "engine/render/fwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/ui/fwd.h"

namespace Game {

class Shape;
class Triangle;

// Runs one level in the battle scene. The rules are its BoardModel; Battle is their view: it
// builds the board, its highlight and hint layers and its outline, deals the pieces into the
// tray, then once per frame turns the touch screen into drags and drops on the model, shows the
// drop preview, the win, the hints and the removed decoys, and serves the hint, decoy-removal
// and reset commands of the battle screen.
class Battle : public Engine::Component {
    ENGINE_COMPONENT(Battle, Engine::Component, "Game.Battle")

public:
    using CellMap = BoardView::CellMap;
    using BoolGrid = TrayPacker::BoolGrid;
    using Offsets = TrayPacker::Offsets;

    static constexpr unsigned kShuffleSeed = BoardModel::kShuffleSeed;
    static constexpr int kMaxTrayCols = TrayPacker::kMaxCols;

    // The feel of a move, on game time. A drop that does not fit shakes the piece and sends it
    // home; Reset glides the pieces home; a snap swells the piece; a win passes a light over the
    // finished board.
    static constexpr float kShakeHomeSeconds = 0.4f;
    static constexpr float kGlideHomeSeconds = 0.25f;
    static constexpr float kPopSeconds = 0.18f;
    static constexpr float kWinSweepSeconds = 0.9f;
    // What a player feels, where the device vibrates and the player wants it: a tick on a snap,
    // a longer buzz on a win.
    static constexpr float kSnapVibrationSeconds = 0.02f;
    static constexpr float kSnapVibrationStrength = 0.5f;
    static constexpr float kWinVibrationSeconds = 0.25f;
    static constexpr float kWinVibrationStrength = 0.9f;

    // While true the board ignores touches. One switch for the whole run, kept by the run (not
    // by a board): the pause popup sets it before it leaves the scene.
    static bool& pauseUpdate();

    // Designer values.
    std::shared_ptr<Engine::Template> trianglePrefab0;
    std::shared_ptr<Engine::Template> trianglePrefab1;
    std::shared_ptr<Engine::Template> shapePrefab;
    std::shared_ptr<Engine::Template> borderPrefab0;
    std::shared_ptr<Engine::Template> borderPrefab1;
    Engine::Handle<Engine::GameObject> chessboard;
    Engine::Handle<Engine::GameObject> shapesboard;
    Engine::Handle<Engine::GameObject> highlightboard;
    Engine::Handle<Engine::GameObject> tipsboard;
    float chessboardScale = 1.0f;
    float ctrlOffsetY = 0.0f;
    float highLightColorA = 0.5f;
    std::shared_ptr<Engine::AnimatorController> tipsAniController;
    // The tray area; only the height of its pivot is used.
    Engine::Handle<Engine::RectTransform> shapePanel;
    std::string clickSound;
    std::string placeSound;
    std::string resetSound;
    // Where the middle of the board goes: the rectangle's pivot.
    Engine::Handle<Engine::RectTransform> gps;

    // Building the level.
    void CreateLevel();
    void CreateChessboardBoxes(const std::vector<std::vector<int>>& data);
    void InstantiateTriangleBox(int id, int row, int col, bool flip);
    void CreateShape(int id, bool real, const std::vector<std::vector<int>>& data);
    void InstantiateTriangleHighLightAndTipsBoxes();
    Engine::Handle<Triangle> CreateTriangleForShow(const Engine::Handle<Engine::GameObject>& board,
                                                   const Engine::Handle<Triangle>& chessboardBox,
                                                   int order);
    void CreateBorders();
    // True when no board cell lies at box's coordinate plus offsetPos.
    bool CheckBorder(const Engine::Handle<Triangle>& box, GridCoord offsetPos) const;
    Engine::Handle<Engine::GameObject> CreateBorder(bool flip, int dir);

    // The tray (the packing is the model's TrayPacker).
    void FillShapes();
    Offsets GetBoxesOffsets(const Engine::Handle<Shape>& shape) const;
    void Fill(const BoolGrid& flips, BoolGrid& flags, const std::vector<GridCoord>& boxes) const;
    bool CheckPlaceValid(int r, int c) const;
    // Lays a black silhouette of each piece at its home, one piece per frame.
    Engine::Routine CreateShapeBg();

    // Drag and drop.
    // While a popup is open no touch is handled and the tray sorts below the popups.
    void ResetSortingOrder();
    void DoTouchStart(Engine::Vector3 pos);
    void DoTouchMoved(Engine::Vector3 pos);
    void DoTouchEnd(Engine::Vector3 pos);
    void DoTouchCancel();
    // A piece's moves: the board tells its model first, then has the piece show it. Pieces of
    // another board are left alone.
    // Puts the piece on the board cells (one per triangle, in triangle order).
    void PlaceShape(const Engine::Handle<Shape>& shape,
                    const std::vector<Engine::Handle<Triangle>>& boxes, bool inRightPlace);
    // Sends the piece home to the tray, off the board cells it lay on.
    void SendShapeHome(const Engine::Handle<Shape>& shape);
    // The same, the piece gliding home (and shaking first with shake) as the board goes on.
    void ReturnShapeHome(const Engine::Handle<Shape>& shape, bool shake);
    // Lifts the piece for a drag, off the board cells it lay on.
    void LiftShape(const Engine::Handle<Shape>& shape);
    // The drop test of the model, on the board cells whose colliders hold the centres of the
    // dragged piece's triangles. boxes are the board cells, or with isHighLight their highlight
    // cells, in triangle order.
    bool CheckPlaceDown(std::vector<Engine::Handle<Triangle>>& boxes, bool& inRightPlace,
                        bool isHighLight);
    void ShowHighlightBoxes(const std::vector<Engine::Handle<Triangle>>& newHighLightBoxes, int id);
    void ResetHighlightBoxes();

    // Win, hints, decoys: the model's answers, shown.
    bool CheckWin() const { return model_.CheckWin(); }
    bool CheckAllInRight() const { return model_.CheckAllInRight(); }
    bool CheckAllPlaced() const { return model_.CheckAllPlaced(); }
    bool CheckAllFill() const { return model_.CheckAllFill(); }
    Engine::Routine ShowWin();
    // Shows the next hint; true when no piece is left to hint.
    bool GetTips();
    bool CheckHasVirtualShape() const { return model_.CheckHasVirtualShape(); }
    // Removes one decoy; true while a decoy can still be removed.
    bool RemoveVirtualShape();
    void ResetAllShapes();

    // The rules of the level being played.
    const BoardModel& Model() const { return model_; }
    // What the build made, for the battle screen and for tests.
    const std::vector<Engine::Handle<Triangle>>& ChessboardBoxes() const {
        return boardView_.boxes();
    }
    const std::vector<Engine::Handle<Engine::PolygonCollider2D>>& ChessboardBoxColles() const {
        return boardView_.colliders();
    }
    const CellMap& HighLightBoxes() const { return boardView_.highLightBoxes(); }
    const CellMap& TipsBoxes() const { return boardView_.tipsBoxes(); }
    const std::vector<Engine::Handle<Shape>>& Shapes() const { return shapes; }
    // The board cell or piece that shows the model's cell or piece of that index; none when its
    // object could not be made.
    Engine::Handle<Triangle> BoardCell(int index) const { return boardView_.Cell(index); }
    Engine::Handle<Shape> PieceView(int index) const {
        return index >= 0 && index < static_cast<int>(pieceViews_.size()) ? pieceViews_[index]
                                                                          : nullptr;
    }
    const std::vector<Engine::Handle<Triangle>>& LastHighlightBoxes() const {
        return boardView_.lastHighlightBoxes();
    }
    Engine::Handle<Shape> CtrlShape() const { return ctrlShape; }
    bool TouchEnabled() const { return touchEnable; }
    int PlaceRow() const { return tray_.placeRow; }
    int PlaceCol() const { return tray_.placeCol; }

    static void Reflect(Engine::TypeBuilder<Battle>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    // A changed screen lays the board and the tray out again in this frame's Update, once the
    // UI has followed the screen.
    void OnScreenResized() override { relayout_ = true; }

private:
    // The model's index of one of this board's pieces; -1 for a piece of another board or none.
    int PieceOf(const Engine::Handle<Shape>& shape) const;

    bool HasSceneObjects() const;
    // The pieces a touch may take now: this board's touchable ones.
    std::vector<Engine::Handle<Shape>> TouchablePieces() const;
    // A vibration, if the player has not switched vibration off.
    static void Vibrate(float seconds, float strength);
    // The board goes to its rectangle again and the tray to its panel, scaled with the camera
    // as when it was packed; placed pieces stay on their cells. Nothing is built anew.
    void Relayout();
    BoardView::Setup ViewSetup() const;
    void PlaySound(const std::string& name) const;

    BoardModel model_;
    TrayPacker tray_;

    // The board cells, their colliders, the highlight and hint cells.
    BoardView boardView_;
    // The pieces in the model's deal, and by the model's piece index.
    std::vector<Engine::Handle<Shape>> shapes;
    std::vector<Engine::Handle<Shape>> pieceViews_;

    Engine::Vector3 relativePos;
    Engine::Handle<Shape> ctrlShape;
    std::vector<Engine::Handle<Engine::PolygonCollider2D>> ctrlShapeColles;
    int shapeMaskLayerId = 0;
    bool touchEnable = true;

    TrayFit trayFit_;
    bool relayout_ = false;
    Engine::Handle<Engine::SortingGroup> shapeBoardSg;

    // "level_12": names the level in error lines.
    std::string levelName;
};

}  // namespace Game
