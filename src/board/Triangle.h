#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/level/GridCell.h"
#include "engine/anim/fwd.h"
#include "engine/core/Vector2.h"
#include "engine/render/fwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"

namespace Game {

class Battle;

// One drawn triangle cell: a board cell, a highlight or hint cell, a piece's triangle or a cell
// of a tray silhouette. Its sprite comes from the cached cell sprites by set number and
// orientation. A board cell shows a cell of its board's model.
class Triangle : public Engine::Component {
    ENGINE_COMPONENT(Triangle, Engine::Component, "Game.Triangle")

public:
    GridCoord rowAndCol;
    // Points up; taken from the level file, never recomputed.
    bool Fliped = false;
    // Hint cells only.
    int tipsAniHash = 0;
    Engine::Handle<Engine::Animator> animator;
    // The cell's edge decorations, children of the cell.
    std::vector<Engine::Handle<Engine::GameObject>> borders;

    // The cell's apex in its parent's plane.
    static Engine::Vector2 GetTrianglePosition(int row, int col);
    // "7_0", "7_1": the sprite of set id for the orientation.
    static std::string SpriteName(int id, bool flip);
    // The cells the triangles show, in their order.
    static std::vector<GridCell> CellsOf(const std::vector<Engine::Handle<Triangle>>& triangles);

    void InitTriangle(int id, int row, int col, bool flip);
    // The sprite of set id for the current orientation; colour and alpha stay.
    void ChangeSprite(int id);
    // The cached cell sprite of that name; colour and alpha stay.
    void ShowSprite(const std::string& spriteName);
    GridCoord GetRowAndCol() const { return rowAndCol; }
    Engine::Handle<Engine::SpriteRenderer> GetSpriteRenderer() const { return spriteRenderer; }

    // Keeps red, green and blue and sets the alpha.
    void ChangeColorA(float colorA);
    // Makes the border a child of the cell, at the cell's position.
    void AddBorder(const Engine::Handle<Engine::GameObject>& border);
    void ShowBorder(bool active);

    void AddTipsAnimator(const std::shared_ptr<Engine::AnimatorController>& rac);
    // Restarts the hint animation from its beginning.
    void PlayTips();

    // A board cell: covered by a placed piece, as its board has it. A piece's triangle: from its
    // creation. Other cells: never.
    bool Filled() const;
    // Makes this the board's cell of that index in its model.
    void BindBoardCell(const Engine::Handle<Battle>& owner, int index);
    // The board cell's index in its board's model; -1 for other cells.
    int BoardCellIndex() const { return boardCell_; }
    // Makes this a piece's triangle.
    void MarkPieceTriangle() { pieceTriangle_ = true; }

private:
    Engine::Handle<Engine::SpriteRenderer> spriteRenderer;
    Engine::Handle<Battle> board_;
    int boardCell_ = -1;
    bool pieceTriangle_ = false;
};

}  // namespace Game
