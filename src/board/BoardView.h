#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "board/level/GridCell.h"
#include "engine/anim/fwd.h"
#include "engine/assets/fwd.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector3.h"
#include "engine/physics/fwd.h"
#include "engine/scene/fwd.h"

namespace Game {

class Battle;
class BoardModel;
class Triangle;

// The board on screen, part of the battle's view: one board cell per cell of the model under the
// board object, centred on it, and the two invisible companion layers, one cell of each per
// board cell at its place: the highlight cells that preview where a dragged piece would land (in
// its sprite set, at the highlight alpha) and the hint cells that show a hinted piece's solution
// place (as HintLook styles them, animated).
class BoardView {
public:
    using CellMap = std::unordered_map<GridCoord, Engine::Handle<Triangle>>;

    // The designer's templates and objects the board is made of and in.
    struct Setup {
        std::shared_ptr<Engine::Template> trianglePrefab0;
        std::shared_ptr<Engine::Template> trianglePrefab1;
        Engine::Handle<Engine::GameObject> chessboard;
        Engine::Handle<Engine::GameObject> highlightboard;
        Engine::Handle<Engine::GameObject> tipsboard;
        float highLightColorA = 0.5f;
        std::shared_ptr<Engine::AnimatorController> tipsAniController;
    };

    // A board cell under the board object, showing the model's cell of that index (none: a cell
    // of no model); none when the template makes no Triangle.
    Engine::Handle<Triangle> AddCell(const Setup& setup, const Engine::Handle<Battle>& owner,
                                     int index, int id, int row, int col, bool flip);
    // Moves the cells so the middle of the board lies on the board object's origin (which is
    // expected unscaled and unrotated), and keeps their colliders.
    void Centre(const Setup& setup);
    // Scales the board and its two layers alike.
    static void Scale(const Setup& setup, float scale);
    // Moves the board and its two layers alike, so the board's origin lies at x, y of to.
    static void MoveTo(const Setup& setup, Engine::Vector3 to);
    // One hidden neutral copy of the board cell under board, drawn at the sorting order.
    static Engine::Handle<Triangle> MakeLayerCell(const Setup& setup,
                                                  const Engine::Handle<Engine::GameObject>& board,
                                                  const Engine::Handle<Triangle>& chessboardBox,
                                                  int order);
    // A highlight and a hint cell for each board cell, in board order.
    void BuildLayers(const Setup& setup);

    // Whether the collider's bounds of the model's board cell of that index hold the point
    // (none for a cell that could not be made).
    bool Holds(int index, Engine::Vector3 point) const;

    // The board cells of these model indices, or with isHighLight their highlight cells, into
    // boxes; false when one of them could not be made.
    bool Shown(const BoardModel& model, const std::vector<int>& cells, bool isHighLight,
               std::vector<Engine::Handle<Triangle>>& boxes) const;

    // The preview: shows these highlight cells in sprite set id and hides the others shown.
    void ShowPreview(const std::vector<Engine::Handle<Triangle>>& cells, int id);
    void HidePreview();
    // The hint cells of these coordinates: shown in the hint look of sprite set id the first
    // time, and their animation played from its start.
    void ShowHint(const std::vector<GridCell>& cells, int id, bool first);

    const std::vector<Engine::Handle<Triangle>>& boxes() const { return boxes_; }
    const std::vector<Engine::Handle<Engine::PolygonCollider2D>>& colliders() const {
        return colliders_;
    }
    // The board cell of the model's cell of that index; none when it could not be made.
    Engine::Handle<Triangle> Cell(int index) const;
    const CellMap& highLightBoxes() const { return highLightBoxes_; }
    const CellMap& tipsBoxes() const { return tipsBoxes_; }
    const std::vector<Engine::Handle<Triangle>>& lastHighlightBoxes() const {
        return lastHighlightBoxes_;
    }

private:
    // The cells made, in board order, with their colliders once centred.
    std::vector<Engine::Handle<Triangle>> boxes_;
    std::vector<Engine::Handle<Engine::PolygonCollider2D>> colliders_;
    // By the model's cell index.
    std::vector<Engine::Handle<Triangle>> byIndex_;
    std::vector<Engine::Handle<Engine::PolygonCollider2D>> collidersByIndex_;
    CellMap highLightBoxes_;
    CellMap tipsBoxes_;
    std::vector<Engine::Handle<Triangle>> lastHighlightBoxes_;
};

}  // namespace Game
