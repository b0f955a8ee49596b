/*
 * Draws a single triangle cell and answers whether it is filled. InitTriangle comes first: it
 * fixes coordinates and orientation and fetches the renderer that the sprite and alpha methods
 * use; until then those do nothing. The fill state of a board cell is read from the board's model
 * at each call, so no copy can go stale.
 */
#include "board/Triangle.h"

#include <fmt/format.h>

#include "board/Battle.h"
#include "board/level/TriangleGrid.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/assets/AssetBoundleManager.h"

namespace Game {

ENGINE_DEFINE_COMPONENT(Triangle)

namespace {

// The controller given to AddTipsAnimator needs a state of this name for PlayTips to show.
constexpr const char* kTipsState = "Tips";

}  // namespace

Engine::Vector2 Triangle::GetTrianglePosition(int row, int col) {
    return TriangleGrid::GetTrianglePosition(row, col);
}

std::string Triangle::SpriteName(int id, bool flip) {
    return fmt::format("{}_{}", id, flip ? 1 : 0);
}

std::vector<GridCell> Triangle::CellsOf(const std::vector<Engine::Handle<Triangle>>& triangles) {
    std::vector<GridCell> cells;
    for (const Engine::Handle<Triangle>& t : triangles) {
        cells.emplace_back(t->rowAndCol, t->Fliped);
    }
    return cells;
}

// The orientation and renderer must be set before ChangeSprite, which builds the sprite name from
// the one and draws through the other. The position is local, so the parent's scale applies.
void Triangle::InitTriangle(int id, int row, int col, bool flip) {
    rowAndCol = GridCoord(row, col);
    Fliped = flip;
    const Engine::Vector2 p = GetTrianglePosition(row, col);
    transform().SetLocalPosition({p.x, p.y, 0.0f});
    spriteRenderer = GetComponent<Engine::SpriteRenderer>();
    ChangeSprite(id);
}

void Triangle::ChangeSprite(int id) {
    ShowSprite(SpriteName(id, Fliped));
}

void Triangle::ShowSprite(const std::string& spriteName) {
    if (!spriteRenderer) {
        return;
    }
    // The asset store reports a name it does not hold; the cell then stays undrawn.
    spriteRenderer->SetSprite(
        TOOLS::AssetBoundleManager::GetInstance()->LoadAsset<Engine::Sprite>(spriteName));
}

void Triangle::ChangeColorA(float colorA) {
    if (!spriteRenderer) {
        return;
    }
    Engine::Color c = spriteRenderer->color();
    c.a = colorA;
    spriteRenderer->SetColor(c);
}

void Triangle::AddBorder(const Engine::Handle<Engine::GameObject>& border) {
    if (!border) {
        return;
    }
    borders.push_back(border);
    border->transform().SetParent(&transform(), true);
    // Parenting keeps the border's place in the world, so its offset is cleared afterwards;
    // rotation and scale are not touched here.
    border->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void Triangle::ShowBorder(bool active) {
    for (const Engine::Handle<Engine::GameObject>& border : borders) {
        if (border) {
            border->SetActive(active);
        }
    }
}

void Triangle::AddTipsAnimator(const std::shared_ptr<Engine::AnimatorController>& rac) {
    animator = gameObject().AddComponent<Engine::Animator>();
    animator->SetController(rac);
    tipsAniHash = Engine::Animator::StringToHash(kTipsState);
}

void Triangle::PlayTips() {
    if (animator) {
        // Start time 0 restarts the animation even while it is running.
        animator->Play(tipsAniHash, -1, 0.0f);
    }
}

// A bound board cell takes precedence over the piece mark, and reads as unfilled once its board is
// gone.
bool Triangle::Filled() const {
    if (boardCell_ >= 0) {
        return board_ && board_->Model().cell(boardCell_).Filled;
    }
    return pieceTriangle_;
}

// The index is passed to the model unchecked by Filled; a negative one makes this no board cell.
void Triangle::BindBoardCell(const Engine::Handle<Battle>& owner, int index) {
    board_ = owner;
    boardCell_ = index;
}

}  // namespace Game
