#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Engine {

void DrawList::Build(World& world) {
    groups_.clear();
    keys_.clear();
    items_.clear();
    cameraItems_.clear();
    nextIndex_ = 0;
    for (const Scene* scene : {&world.activeScene(), &world.persistentScene()}) {
        for (const GameObject* root : scene->roots()) {
            Visit(*root);
        }
    }
    SortInto(false, world_);
    SortInto(true, overlay_);
    std::stable_sort(cameraItems_.begin(), cameraItems_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    cameras_.clear();
    for (const auto& [depth, camera] : cameraItems_) {
        cameras_.push_back(camera);
    }
}

void DrawList::Visit(const GameObject& object) {
    if (!object.activeInHierarchy()) {
        return;
    }
    const int index = nextIndex_++;
    const std::size_t groupDepth = groups_.size();
    const auto& components = object.components();
    for (const auto& c : components) {
        if (const auto* group = dynamic_cast<const SortingGroup*>(c.get());
            group && group->isActiveAndEnabled()) {
            groups_.push_back({group->sortingOrder, index});
            break;
        }
    }
    for (const auto& c : components) {
        if (!c->isActiveAndEnabled()) {
            continue;
        }
        if (const auto* renderer = dynamic_cast<const Renderer*>(c.get())) {
            Item item;
            item.renderer = renderer;
            item.keyBegin = static_cast<std::uint32_t>(keys_.size());
            keys_.insert(keys_.end(), groups_.begin(), groups_.end());
            keys_.push_back({renderer->sortingOrder, index});
            item.keyCount = static_cast<std::uint32_t>(keys_.size()) - item.keyBegin;
            item.sequence = static_cast<std::uint32_t>(items_.size());
            item.overlay = renderer->pass() == Renderer::Pass::Overlay;
            items_.push_back(item);
        } else if (auto* camera = dynamic_cast<Camera*>(c.get())) {
            cameraItems_.emplace_back(camera->depth, camera);
        }
    }
    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        Visit(t.GetChildRaw(i)->gameObject());
    }
    groups_.resize(groupDepth);
}

void DrawList::SortInto(bool overlay, std::vector<const Renderer*>& out) {
    std::vector<const Item*> chosen;
    for (const Item& item : items_) {
        if (item.overlay == overlay) {
            chosen.push_back(&item);
        }
    }
    const SortStep* keys = keys_.data();
    std::sort(chosen.begin(), chosen.end(), [keys](const Item* a, const Item* b) {
        const std::uint32_t n = std::min(a->keyCount, b->keyCount);
        for (std::uint32_t i = 0; i < n; ++i) {
            const SortStep& x = keys[a->keyBegin + i];
            const SortStep& y = keys[b->keyBegin + i];
            if (x.order != y.order) {
                return x.order < y.order;
            }
            if (x.index != y.index) {
                return x.index < y.index;
            }
        }
        if (a->keyCount != b->keyCount) {
            return a->keyCount < b->keyCount;
        }
        return a->sequence < b->sequence;
    });
    out.clear();
    for (const Item* item : chosen) {
        out.push_back(item->renderer);
    }
}

}  // namespace Engine
