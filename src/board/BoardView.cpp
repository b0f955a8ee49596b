/*
 * Builds the cells of a level on screen and later switches their preview and hint copies on and
 * off. The build order matters: AddCell fills boxes_, Centre shifts those cells and collects their
 * colliders, and BuildLayers then copies the shifted positions, so copies made before Centre would
 * lie beside their cells. After that, drop tests go by the model's cell index through byIndex_ and
 * collidersByIndex_, while the two companion layers are looked up by row and column. A cell that
 * could not be made leaves an empty slot or a missing map entry, which the lookups check for.
 */
#include "board/BoardView.h"

#include <algorithm>

#include "board/Battle.h"
#include "board/GameDefine.h"
#include "board/HintLook.h"
#include "board/Triangle.h"
#include "board/model/BoardModel.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Template.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"

namespace Game {

Engine::Handle<Triangle> BoardView::AddCell(const Setup& setup, const Engine::Handle<Battle>& owner,
                                            int index, int id, int row, int col, bool flip) {
    const Engine::Handle<Engine::GameObject> go =
        Engine::GameObject::Instantiate(flip ? setup.trianglePrefab1 : setup.trianglePrefab0);
    if (!go) {
        return {};
    }
    go->transform().SetParent(&setup.chessboard->transform(), true);
    const Engine::Handle<Triangle> box = go->GetComponent<Triangle>();
    if (!box) {
        return {};
    }
    box->InitTriangle(id, row, col, flip);
    // A negative index marks a cell outside the model: it joins boxes_, so it is centred and
    // copied, but no index lookup finds it. The table grows to the index, so slots of cells that
    // failed stay empty; index 5 on an empty table gives six slots, 0 to 4 empty.
    if (index >= 0) {
        box->BindBoardCell(owner, index);
        if (index >= static_cast<int>(byIndex_.size())) {
            byIndex_.resize(static_cast<std::size_t>(index) + 1);
        }
        byIndex_[static_cast<std::size_t>(index)] = box;
    }
    boxes_.push_back(box);
    go->SetLayer(Engine::LayerMask::NameToLayer(GameDefine::BOX_LAYER));
    return box;
}

void BoardView::Centre(const Setup& setup) {
    // A world-space difference that is subtracted from local positions below, which agrees only
    // while the board has no scale or rotation. With the board at (1, 1) and its drawn centre at
    // (3, 1), each cell moves 2 to the left.
    const Engine::Vector3 offset =
        GameDefine::GetCenter(setup.chessboard) - setup.chessboard->transform().position();
    collidersByIndex_.assign(byIndex_.size(), nullptr);
    for (const Engine::Handle<Triangle>& box : boxes_) {
        box->transform().SetLocalPosition(box->transform().localPosition() - offset);
        // Appended without clearing, so Centre belongs once in a build; a second call would list
        // the colliders twice.
        colliders_.push_back(box->GetComponent<Engine::PolygonCollider2D>());
        if (box->BoardCellIndex() >= 0) {
            collidersByIndex_[static_cast<std::size_t>(box->BoardCellIndex())] = colliders_.back();
        }
    }
}

void BoardView::Scale(const Setup& setup, float scale) {
    for (const auto& board : {setup.chessboard, setup.highlightboard, setup.tipsboard}) {
        board->transform().SetLocalScale({scale, scale, scale});
    }
}

void BoardView::MoveTo(const Setup& setup, Engine::Vector3 to) {
    const Engine::Vector3 at = setup.chessboard->transform().position();
    // Measured once, before the loop moves the board itself, so the layers get the same shift and
    // stay aligned. From (1, 2) to (4, 0) it is (3, -2, 0); depth is kept.
    const Engine::Vector3 shift(to.x - at.x, to.y - at.y, 0.0f);
    for (const auto& board : {setup.chessboard, setup.highlightboard, setup.tipsboard}) {
        if (board) {
            board->transform().SetPosition(board->transform().position() + shift);
        }
    }
}

Engine::Handle<Triangle> BoardView::MakeLayerCell(const Setup& setup,
                                                  const Engine::Handle<Engine::GameObject>& board,
                                                  const Engine::Handle<Triangle>& chessboardBox,
                                                  int order) {
    const Engine::Handle<Engine::GameObject> go = Engine::GameObject::Instantiate(
        chessboardBox->Fliped ? setup.trianglePrefab1 : setup.trianglePrefab0);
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
    // A local position lands on the board cell only while both parents share position, rotation
    // and scale, which is why Scale and MoveTo treat the three boards together.
    go->transform().SetLocalPosition(chessboardBox->transform().localPosition());
    go->SetLayer(Engine::LayerMask::NameToLayer(GameDefine::SHADOW_LAYER));
    go->SetActive(false);
    return cell;
}

void BoardView::BuildLayers(const Setup& setup) {
    for (const Engine::Handle<Triangle>& box : boxes_) {
        if (const Engine::Handle<Triangle> h = MakeLayerCell(setup, setup.highlightboard, box,
                                                             GameDefine::HIGHLIGHT_SORTING_ORDER)) {
            h->ChangeColorA(setup.highLightColorA);
            // emplace keeps the first copy for a coordinate, so coordinates must be unique on the
            // board.
            highLightBoxes_.emplace(box->rowAndCol, h);
        }
        if (const Engine::Handle<Triangle> t =
                MakeLayerCell(setup, setup.tipsboard, box, GameDefine::TIPS_SORTING_ORDER)) {
            t->AddTipsAnimator(setup.tipsAniController);
            tipsBoxes_.emplace(box->rowAndCol, t);
        }
    }
}

bool BoardView::Holds(int index, Engine::Vector3 point) const {
    // A negative index turns into a huge number here, but it is rejected before the value is used.
    // The test is on the collider's bounding box, so a point just outside the triangle can still
    // count.
    const std::size_t at = static_cast<std::size_t>(index);
    return index >= 0 && at < collidersByIndex_.size() && collidersByIndex_[at] &&
           collidersByIndex_[at]->bounds().Contains(point);
}

bool BoardView::Shown(const BoardModel& model, const std::vector<int>& cells, bool isHighLight,
                      std::vector<Engine::Handle<Triangle>>& boxes) const {
    boxes.clear();
    for (const int cell : cells) {
        const auto shown = highLightBoxes_.find(model.cell(cell).rowAndCol);
        const Engine::Handle<Triangle> box = !isHighLight                     ? Cell(cell)
                                             : shown != highLightBoxes_.end() ? shown->second
                                                                              : nullptr;
        // On failure boxes keeps the cells found so far: for cells 4, 7, 9 with 7 missing it holds
        // only that of 4. Use it only after a true result.
        if (!box) {
            return false;
        }
        boxes.push_back(box);
    }
    return true;
}

Engine::Handle<Triangle> BoardView::Cell(int index) const {
    return index >= 0 && index < static_cast<int>(byIndex_.size())
               ? byIndex_[static_cast<std::size_t>(index)]
               : nullptr;
}

void BoardView::ShowPreview(const std::vector<Engine::Handle<Triangle>>& cells, int id) {
    auto listed = [&](const Engine::Handle<Triangle>& c) {
        return std::find(cells.begin(), cells.end(), c) != cells.end();
    };
    // First settles the cells of the previous preview, then the second loop turns on the ones
    // still hidden. Going from A, B to B, C hides A, gives B the new sprite and shows C.
    for (const Engine::Handle<Triangle>& c : lastHighlightBoxes_) {
        if (!c) {
            continue;
        }
        c->gameObject().SetActive(listed(c));
        if (listed(c)) {
            c->ChangeSprite(id);
        }
    }
    for (const Engine::Handle<Triangle>& c : cells) {
        if (c && !c->gameObject().activeSelf()) {
            c->gameObject().SetActive(true);
            c->ChangeSprite(id);
        }
    }
    lastHighlightBoxes_ = cells;
}

void BoardView::HidePreview() {
    // Goes through the whole layer, not just the last preview, so a highlight cell switched on by
    // other means is hidden too.
    for (const auto& [coord, cell] : highLightBoxes_) {
        if (cell && cell->gameObject().activeSelf()) {
            cell->gameObject().SetActive(false);
        }
    }
    lastHighlightBoxes_.clear();
}

void BoardView::ShowHint(const std::vector<GridCell>& cells, int id, bool first) {
    for (const GridCell& cell : cells) {
        if (const auto tip = tipsBoxes_.find(cell.coord); tip != tipsBoxes_.end()) {
            // A repeated hint only restarts the animation; without an earlier call with first set,
            // the cells would stay hidden.
            if (first) {
                tip->second->gameObject().SetActive(true);
                HintLook::Apply(tip->second, id);
            }
            tip->second->PlayTips();
        }
    }
}

}  // namespace Game
