/*
 * Sorts the world's enabled renderers and cameras into drawing order and keeps the result until
 * something that decides the order changes. Build first asks StillValid, which compares the world,
 * its structure version and the values copied at the last build. On a mismatch Rebuild flattens
 * the sorting groups around each renderer into a run of keys_, described by an Item, and SortInto
 * then fills one output list per pass. The lists handed out by the getters are overwritten by the
 * next rebuild, so their contents hold only until then.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <functional>

#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Engine {

void DrawList::Build(World& world) {
    if (!StillValid(world)) {
        Rebuild(world);
    }
}

bool DrawList::StillValid(const World& world) const {
    // This test has to come first: the loops below dereference raw pointers saved at the last
    // build, and a different world or structure version returns before any of them is touched.
    if (builtFor_ != &world || builtVersion_ != world.structureVersion()) {
        return false;
    }
    for (const RendererSeen& seen : renderersSeen_) {
        if (seen.renderer->sortingOrder != seen.order || seen.renderer->pass() != seen.pass) {
            return false;
        }
    }
    for (const GroupSeen& seen : groupsSeen_) {
        if (seen.group->sortingOrder != seen.order) {
            return false;
        }
    }
    for (const CameraSeen& seen : camerasSeen_) {
        // Not a NaN-safe test on purpose: a NaN depth sorts anew every frame, as it always did.
        if (!(seen.camera->depth == seen.depth)) {
            return false;
        }
    }
    return true;
}

// Starts from empty working lists; clearing the vectors keeps their storage, so repeated rebuilds
// of a similar scene need few allocations.
void DrawList::Rebuild(World& world) {
    renderersSeen_.clear();
    groupsSeen_.clear();
    camerasSeen_.clear();
    groupOf_.clear();
    keys_.clear();
    items_.clear();
    cameraItems_.clear();

    // The first enabled group of each active object, in component order: the list keeps
    // creation order, and the stable sort keeps the first of an object first.
    for (Component* c : world.ComponentsOfType<SortingGroup>()) {
        const auto* group = static_cast<const SortingGroup*>(c);
        if (group->isActiveAndEnabled()) {
            groupOf_.emplace_back(&group->gameObject(), group);
        }
    }
    // Ordering by address serves only the binary search below and has no effect on drawing order.
    // std::less gives a total order even for pointers to unrelated objects, which a plain < does
    // not promise.
    std::stable_sort(groupOf_.begin(), groupOf_.end(),
                     [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); });
    // Of each run with the same object, std::unique keeps the first entry, which the stable sort
    // left as the earliest enabled group.
    groupOf_.erase(std::unique(groupOf_.begin(), groupOf_.end(),
                               [](const auto& a, const auto& b) { return a.first == b.first; }),
                   groupOf_.end());
    // Only the groups that survived can contribute a key, so only their orders need watching.
    for (const auto& entry : groupOf_) {
        groupsSeen_.push_back({entry.second, entry.second->sortingOrder});
    }
    const auto groupOf = [this](const GameObject* o) -> const SortingGroup* {
        // The search must use the same std::less order as the sort above, or it could miss
        // entries.
        const auto it = std::lower_bound(groupOf_.begin(), groupOf_.end(), o,
                                         [](const auto& entry, const GameObject* key) {
                                             return std::less<>()(entry.first, key);
                                         });
        return it != groupOf_.end() && it->first == o ? it->second : nullptr;
    };

    const auto& renderers = world.ComponentsOfType<Renderer>();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        const auto* renderer = static_cast<const Renderer*>(renderers[i]);
        if (!renderer->isActiveAndEnabled()) {
            continue;
        }
        Item item;
        item.renderer = renderer;
        // The key run is held as an offset and a count, since keys_ may move its storage while
        // later renderers append to it.
        item.keyBegin = static_cast<std::uint32_t>(keys_.size());
        const GameObject& object = renderer->gameObject();
        // The groups from the object up to its root, then turned outermost first.
        for (const GameObject* o = &object; o;) {
            // The walk starts at the renderer's own object, so a group there counts too. A
            // renderer of order 1 on an object with hierarchy index 7 and a group of order 5 gets
            // the key (5, 7), (1, 7).
            if (const SortingGroup* group = groupOf(o)) {
                keys_.push_back({group->sortingOrder, world.HierarchyIndex(*o)});
            }
            const Transform* parent = o->transform().parentRaw();
            o = parent ? &parent->gameObject() : nullptr;
        }
        // Only this renderer's run is reversed. Its own pair is appended afterwards so that it
        // stays last, behind every enclosing group.
        std::reverse(keys_.begin() + item.keyBegin, keys_.end());
        keys_.push_back({renderer->sortingOrder, world.HierarchyIndex(object)});
        item.keyCount = static_cast<std::uint32_t>(keys_.size()) - item.keyBegin;
        // Lists by type keep creation order, which is component order on one object.
        item.sequence = static_cast<std::uint32_t>(i);
        item.overlay = renderer->pass() == Renderer::Pass::Overlay;
        items_.push_back(item);
        renderersSeen_.push_back({renderer, renderer->sortingOrder, renderer->pass()});
    }
    // items_ must be complete by now, because SortInto keeps pointers to its elements.
    SortInto(false, world_);
    SortInto(true, overlay_);

    const auto& cameras = world.ComponentsOfType<Camera>();
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        auto* camera = static_cast<Camera*>(cameras[i]);
        if (camera->isActiveAndEnabled()) {
            cameraItems_.push_back({camera->depth, world.HierarchyIndex(camera->gameObject()),
                                    static_cast<std::uint32_t>(i), camera});
            camerasSeen_.push_back({camera, camera->depth});
        }
    }
    // By depth; equal depths in hierarchy order, then component order.
    std::sort(cameraItems_.begin(), cameraItems_.end(), [](const auto& a, const auto& b) {
        if (a.index != b.index) {
            return a.index < b.index;
        }
        return a.sequence < b.sequence;
    });
    // The sort above settles index and sequence; this one must be stable so that cameras of equal
    // depth keep that order.
    std::stable_sort(cameraItems_.begin(), cameraItems_.end(),
                     [](const auto& a, const auto& b) { return a.depth < b.depth; });
    cameras_.clear();
    for (const CameraItem& item : cameraItems_) {
        cameras_.push_back(item.camera);
    }

    builtFor_ = &world;
    builtVersion_ = world.structureVersion();
}

// Fills out with the renderers of one pass, sorted by their key runs. chosen_ is scratch space
// shared by both calls, and its pointers are used only within a call.
void DrawList::SortInto(bool overlay, std::vector<const Renderer*>& out) {
    chosen_.clear();
    for (const Item& item : items_) {
        if (item.overlay == overlay) {
            chosen_.push_back(&item);
        }
    }
    const SortStep* keys = keys_.data();
    // The first differing pair decides. A lone renderer with key (0, 3) draws after a group member
    // with key (0, 2), (9, 4): the first pairs tie on order and 2 is less than 3, so the member's
    // own order 9 is never looked at.
    std::sort(chosen_.begin(), chosen_.end(), [keys](const Item* a, const Item* b) {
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
        // A key that is the beginning of a longer one sorts first.
        if (a->keyCount != b->keyCount) {
            return a->keyCount < b->keyCount;
        }
        // The sequence is unique to each item, so no two distinct items tie and the unstable
        // std::sort still gives one fixed result.
        return a->sequence < b->sequence;
    });
    out.clear();
    for (const Item* item : chosen_) {
        out.push_back(item->renderer);
    }
}

}  // namespace Engine
