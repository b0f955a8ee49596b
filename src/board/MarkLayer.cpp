#include "board/MarkLayer.h"

#include <fmt/format.h>

#include "board/Triangle.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/assets/AssetBoundleManager.h"

namespace Game {
namespace {

// From the apex, where a cell sprite's pivot lies, to the middle of the triangle: two thirds
// of its height, down from an apex on top and up from one at the bottom.
constexpr float kToMiddle = 2.0f / 3.0f * 0.8660254f;

}  // namespace

std::string MarkLayer::SpriteName(int id) {
    return fmt::format("mark_{}", id);
}

void MarkLayer::Add(const Engine::Handle<Triangle>& cell, int id, int sortingOrder) {
    if (!cell) {
        return;
    }
    const Engine::Handle<Engine::GameObject> go = Engine::GameObject::Create(kObjectName);
    go->SetLayer(cell->gameObject().layer());
    go->transform().SetParent(&cell->transform(), false);
    go->transform().SetLocalPosition({0.0f, cell->Fliped ? -kToMiddle : kToMiddle, 0.0f});
    const Engine::Handle<Engine::SpriteRenderer> renderer =
        go->AddComponent<Engine::SpriteRenderer>();
    renderer->sortingOrder = sortingOrder;
    go->SetActive(shown_);
    marks_.push_back({cell, renderer, id});
    if (shown_) {
        Draw(marks_.back());
    }
}

void MarkLayer::Recolour(const Engine::Handle<Triangle>& cell, int id) {
    for (Mark& mark : marks_) {
        if (mark.cell == cell) {
            mark.id = id;
            if (shown_) {
                Draw(mark);
            }
        }
    }
}

void MarkLayer::Show(bool shown) {
    shown_ = shown;
    for (const Mark& mark : marks_) {
        if (!mark.renderer) {
            continue;
        }
        if (shown) {
            Draw(mark);
        }
        if (mark.renderer->gameObject().activeSelf() != shown) {
            mark.renderer->gameObject().SetActive(shown);
        }
    }
}

void MarkLayer::Draw(const Mark& mark) {
    if (mark.renderer && mark.id > 0) {
        // The asset store reports a sprite it does not hold; the mark then stays undrawn.
        mark.renderer->SetSprite(
            TOOLS::AssetBoundleManager::GetInstance()->LoadAsset<Engine::Sprite>(
                SpriteName(mark.id)));
    }
}

Engine::Handle<Engine::SpriteRenderer> MarkLayer::MarkOf(const Engine::Handle<Triangle>& cell) {
    if (!cell) {
        return {};
    }
    const Engine::Handle<Engine::Transform> mark = cell->transform().Find(kObjectName);
    return mark ? mark->gameObject().GetComponent<Engine::SpriteRenderer>()
                : Engine::Handle<Engine::SpriteRenderer>();
}

}  // namespace Game
