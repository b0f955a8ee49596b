#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "board/GridCoord.h"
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

// Runs one level in the battle scene: builds the board, its highlight and hint layers and its
// outline, deals the pieces into the tray, then once per frame turns the touch screen into
// drags and drops, tests for the win after every drop, and serves the hint, decoy-removal and
// reset commands of the battle screen.
class Battle : public Engine::Component {
    ENGINE_COMPONENT(Battle, Engine::Component, "Game.Battle")

public:
    using CellMap = std::unordered_map<GridCoord, Engine::Handle<Triangle>>;
    using BoolGrid = std::vector<std::vector<bool>>;
    // A piece's cells relative to its first one, each with its orientation, in cell order.
    using Offsets = std::vector<std::pair<GridCoord, bool>>;

    // The deal of the pieces is the same on every load of a level.
    static constexpr unsigned kShuffleSeed = 1000;
    // The tray's columns stop growing here: no well-formed level needs as many, so a piece that
    // does not fit by then never will.
    static constexpr int kMaxTrayCols = 64;

    // While true the board ignores touches: one switch for the whole program.
    static inline bool pauseUpdate = false;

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

    // The tray.
    void FillShapes();
    Offsets GetBoxesOffsets(const Engine::Handle<Shape>& shape) const;
    // Marks the cells and every cell that meets one of them at a corner.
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
    // The drop test: every triangle over a free board cell of its orientation, the cells a
    // translation of the piece. boxes are the board cells, or with isHighLight their highlight
    // cells, in triangle order.
    bool CheckPlaceDown(std::vector<Engine::Handle<Triangle>>& boxes, bool& inRightPlace,
                        bool isHighLight);
    void ShowHighlightBoxes(const std::vector<Engine::Handle<Triangle>>& newHighLightBoxes, int id);
    void ResetHighlightBoxes();

    // Win, hints, decoys.
    bool CheckWin() const;
    bool CheckAllInRight() const;
    bool CheckAllPlaced() const;
    bool CheckAllFill() const;
    Engine::Routine ShowWin();
    // Shows the next hint; true when no piece is left to hint.
    bool GetTips();
    bool CheckHasVirtualShape() const;
    // Removes one decoy; true while a decoy can still be removed.
    bool RemoveVirtualShape();
    void ResetAllShapes();

    // What the build made, for the battle screen and for tests.
    const std::vector<Engine::Handle<Triangle>>& ChessboardBoxes() const { return chessboardBoxes; }
    const std::vector<Engine::Handle<Engine::PolygonCollider2D>>& ChessboardBoxColles() const {
        return chessboardBoxColles;
    }
    const CellMap& HighLightBoxes() const { return highLightBoxes; }
    const CellMap& TipsBoxes() const { return tipsBoxes; }
    const std::vector<Engine::Handle<Shape>>& Shapes() const { return shapes; }
    const std::vector<Engine::Handle<Triangle>>& LastHighlightBoxes() const {
        return lastHighlightBoxes;
    }
    Engine::Handle<Shape> CtrlShape() const { return ctrlShape; }
    bool TouchEnabled() const { return touchEnable; }
    int PlaceRow() const { return placeRow; }
    int PlaceCol() const { return placeCol; }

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
    bool HasSceneObjects() const;
    // The board goes to its rectangle again and the tray to its panel, scaled with the camera
    // as when it was packed; placed pieces stay on their cells. Nothing is built anew.
    void Relayout();
    using Anchors = std::vector<std::pair<Engine::Handle<Shape>, GridCoord>>;
    // One packing pass over the current grid: each piece's first cell goes on a tray cell, in
    // the order of shapes; true when every piece found a place. With strays (the last pass)
    // those lie at the tray's origin and the others are packed around them.
    bool PackPass(Anchors& anchors, const std::vector<Engine::Handle<Shape>>* strays);
    bool CellsFit(const Offsets& offsets, GridCoord at, const BoolGrid& flips,
                  const BoolGrid& flags, std::vector<GridCoord>& cells) const;
    BoolGrid TrayFlips() const;
    bool FitsEmptyTray(const Engine::Handle<Shape>& shape) const;
    void PlaySound(const std::string& name) const;

    std::vector<Engine::Handle<Triangle>> chessboardBoxes;
    std::vector<Engine::Handle<Engine::PolygonCollider2D>> chessboardBoxColles;
    CellMap highLightBoxes;
    std::vector<Engine::Handle<Shape>> shapes;
    CellMap tipsBoxes;

    Engine::Vector3 relativePos;
    Engine::Handle<Shape> ctrlShape;
    std::vector<Engine::Handle<Engine::PolygonCollider2D>> ctrlShapeColles;
    std::vector<Engine::Handle<Triangle>> lastHighlightBoxes;
    int shapeMaskLayerId = 0;
    bool touchEnable = true;

    // The camera's size and the panel's height when the tray was packed.
    float packedCameraSize_ = 0.0f;
    float packedPanelY_ = 0.0f;
    bool relayout_ = false;

    int placeRow = 6;
    int placeCol = 24;
    Engine::Handle<Engine::SortingGroup> shapeBoardSg;

    // "level_12": names the level in error lines.
    std::string levelName;
};

}  // namespace Game
