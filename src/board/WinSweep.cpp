#include "board/WinSweep.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/Triangle.h"
#include "engine/anim/Tween.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Game {

Engine::Handle<Engine::GameObject> WinSweep::Start(
    const BoardView::Setup& setup, const std::vector<Engine::Handle<Triangle>>& boxes,
    float seconds) {
    if (!setup.highlightboard || boxes.empty()) {
        return {};
    }
    // The copies are made under the object while it is unscaled, as the layers' cells are, and
    // it then takes the highlight layer's place and scale.
    const Engine::Handle<Engine::GameObject> root = Engine::GameObject::Create(kObjectName);
    // Where the band is on each cell: along the diagonal, through the cell's middle.
    std::vector<Engine::Handle<Triangle>> cells;
    std::vector<float> along;
    float first = std::numeric_limits<float>::infinity();
    float last = -first;
    for (const Engine::Handle<Triangle>& box : boxes) {
        const Engine::Handle<Triangle> cell =
            BoardView::MakeLayerCell(setup, root, box, kSortingOrder);
        if (!cell) {
            continue;
        }
        cell->ShowSprite(cell->Fliped ? "shine_1" : "shine_0");
        cell->ChangeColorA(0.0f);
        cell->gameObject().SetActive(true);
        const auto collider = box->GetComponent<Engine::PolygonCollider2D>();
        const Engine::Vector3 c =
            collider ? collider->bounds().center : box->transform().position();
        cells.push_back(cell);
        along.push_back(c.x + 0.5f * c.y);
        first = std::min(first, along.back());
        last = std::max(last, along.back());
    }
    root->transform().SetParent(&setup.highlightboard->transform(), false);
    // A cell of the board is as wide as its board is scaled.
    const float half = kHalfWidthCells * setup.chessboard->transform().lossyScale().x;
    const Engine::Handle<Engine::GameObject> kept = root;
    Engine::Tween::Progress(
        root->transform(), seconds, [kept, cells, along, first, last, half](float t) {
            if (t >= 1.0f) {
                Engine::GameObject::Destroy(kept);
                return;
            }
            const float band = first - half + (last - first + 2.0f * half) * t;
            for (std::size_t i = 0; i < cells.size(); ++i) {
                if (cells[i]) {
                    cells[i]->ChangeColorA(
                        kPeakAlpha * std::max(0.0f, 1.0f - std::fabs(along[i] - band) / half));
                }
            }
        });
    return root;
}

}  // namespace Game
