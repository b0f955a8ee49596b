#pragma once

#include <memory>
#include <vector>

#include "board/level/GridCoord.h"
#include "engine/anim/fwd.h"
#include "engine/assets/fwd.h"
#include "engine/core/Vector3.h"
#include "engine/render/fwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"

namespace Game {

class Battle;
struct PieceState;
class Triangle;

// One puzzle piece on screen: its triangles in its own sprite set, its outline (shown only while
// it is dragged) and its home in the tray. Where it lies and what has happened to it (placed, in
// its right place, hinted, touchable) is its board's model, which only the board changes (Battle
// tells the model a move, then has the piece show it); the piece reads its state there and its
// operations change only the picture. The root's sorting group orders the piece as one unit: 0
// at rest in the tray, 1 placed on the board, 2 while dragged or on its way home.
//
// Over its state a piece shows short motions on game time: a glide home, a shake before it goes
// home, a swell when it snaps onto the board, and while a hint has shown it and it lies in the
// tray, a slow pulse. None of them holds up a touch: a touch takes a moving piece as it is
// drawn.
class Shape : public Engine::Component {
    ENGINE_COMPONENT(Shape, Engine::Component, "Game.Shape")

public:
    // Cell templates for unflipped and flipped triangles, on the "Shape" layer.
    std::shared_ptr<Engine::Template> trianglePrefab0;
    std::shared_ptr<Engine::Template> trianglePrefab1;
    // Border templates for edges of unflipped and flipped triangles.
    std::shared_ptr<Engine::Template> borderPrefab0;
    std::shared_ptr<Engine::Template> borderPrefab1;

    // World position of the root in the tray: where the piece goes home to.
    Engine::Vector3 OriginPosition;
    // Part of the solution; false for a decoy. Set when the piece is built.
    bool Real = true;

    // The piece's state in its board's model; a piece of no board reads as a new piece.
    // Lies on the board on exactly its own coordinates.
    bool InRightPlace() const;
    bool Placed() const;
    // A hint has shown this piece.
    bool Tipsed() const;
    // The player may pick it up; false once a decoy is removed.
    bool TouchEnable() const;

    // Builds the piece from a level record's cells; once, right after the template was made
    // under the tray with its root at the world origin.
    void CreateShape(int id, bool real, const std::vector<std::vector<int>>& data);
    void InstantiateTriangle(int row, int col, bool flip);
    // Moves the triangles so the middle of their bounding box is the root's origin.
    void OffsetTrianglesTransform();
    void CreateBorders();
    // True when no triangle of the piece lies at box's coordinate plus offsetPos: that edge is
    // on the outline.
    bool CheckBorder(const Engine::Handle<Triangle>& box, GridCoord offsetPos) const;
    Engine::Handle<Engine::GameObject> CreateBorder(bool flip, int dir);
    void ShowBorder(bool active);
    void SetSortingOrder(int order);
    int GetSortingOrder() const;

    int GetShapeID() const { return shapeID; }
    const std::vector<Engine::Handle<Triangle>>& GetShapeBoxes() const { return triangles; }
    // The board cells covered while placed, in triangle order.
    std::vector<Engine::Handle<Triangle>> GetPlaceBoxes() const;
    // The home world positions of the triangles, in triangle order.
    const std::vector<Engine::Vector3>& GetWorldPoses() const { return worldPoses; }

    // Makes this the view of the board's piece of that index in its model.
    void BindPiece(const Engine::Handle<Battle>& owner, int index);
    // The piece's index in its board's model; -1 for a piece of no board.
    int PieceIndex() const { return piece_; }
    Engine::Handle<Battle> Board() const { return board_; }

    // Records the current world positions of the root and of each triangle as home.
    void ResetAndRecordPosition();
    // Moves the recorded home by the map p -> p * scale + shift (the tray laid out again).
    void MoveHome(float scale, Engine::Vector3 shift);

    // Shows the piece on the board cells (one per triangle, in triangle order): the triangles
    // move onto them, the root stays at home.
    void Place(const std::vector<Engine::Handle<Triangle>>& boxes);
    // Shows the piece at home in the tray, at the tray's scale.
    void ResetPlace();
    // Shows a placed piece taken off the board where it lies, to be dragged on.
    void ResetPlaceInPlaced();
    // Shows the piece lifted for a drag: drawn at the board's scale boardScale (its tray may be
    // scaled otherwise), above the other pieces.
    void PickUp(float boardScale);
    // Shows a removed decoy: grey.
    void CullVirtual();

    // Glides from where it is drawn to its home, over seconds; it then lies as ResetPlace shows
    // it.
    void GlideHome(float seconds);
    // Shakes where it is drawn for the first part of the time, then glides home.
    void ShakeHome(float seconds);
    // Swells briefly on the board cells it lies on and settles onto them again.
    void Pop(float seconds);
    // A glide, shake or swell is under way.
    bool Moving() const;
    // Stops the motion under way: a glide or shake where the piece is drawn now (to be taken
    // from there), a swell at its end.
    void StopMotion();
    // Ends the motion under way at its end.
    void FinishMotion();
    // The slow pulse of a hinted piece in the tray is showing.
    bool Pulsing() const;

    static void Reflect(Engine::TypeBuilder<Shape>& t);

protected:
    void Start() override;
    void Update() override;

private:
    enum class Motion { None, Glide, Pop };

    Engine::Handle<Engine::SortingGroup> Group();
    // Glides home from where it is drawn; shaking for that share of the time first.
    void TravelHome(float seconds, float shakeShare);
    // Puts the triangles back at their places in the piece, unscaled, and moves the root so
    // that nothing moves on screen: a placed piece's triangles lie on its board cells, a
    // translation of those places, while the root stays at home.
    void GatherTriangles();
    void StopPulse();
    // The model's state of this piece, or none for a piece of no board.
    const PieceState* State() const;

    int shapeID = 0;
    std::vector<Engine::Handle<Triangle>> triangles;
    std::vector<Engine::Vector3> worldPoses;
    // The triangles' local positions in the piece, as built.
    std::vector<Engine::Vector3> layout_;
    std::shared_ptr<Engine::Tween> motion_;
    Motion motionKind_ = Motion::None;
    std::shared_ptr<Engine::Tween> pulse_;
    Engine::Handle<Engine::SortingGroup> sortingGroup;
    Engine::Handle<Battle> board_;
    int piece_ = -1;
};

}  // namespace Game
