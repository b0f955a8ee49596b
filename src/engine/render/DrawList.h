#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/fwd.h"
#include "engine/scene/fwd.h"

namespace Engine {

// The frame's renderers in draw order and its cameras in depth order, collected by one walk of
// the hierarchy (the active scene, then the objects that survive scene loads).
//
// The sort key of a renderer is the list of (sorting order, hierarchy index) pairs of the
// enabled sorting groups around it, outermost first, followed by its own pair; keys compare
// element by element. So a group sorts among its siblings as one unit, and its members sort by
// their own orders inside it. Ties (two renderers on one object) keep component order.
class DrawList {
public:
    void Build(World& world);

    const std::vector<const Renderer*>& worldRenderers() const { return world_; }
    const std::vector<const Renderer*>& overlayRenderers() const { return overlay_; }
    // Enabled cameras on active objects, by depth, then hierarchy order.
    const std::vector<Camera*>& cameras() const { return cameras_; }

private:
    struct SortStep {
        int order;
        int index;
    };
    struct Item {
        const Renderer* renderer;
        std::uint32_t keyBegin;
        std::uint32_t keyCount;
        std::uint32_t sequence;
        bool overlay;
    };

    void Visit(const GameObject& object);
    void SortInto(bool overlay, std::vector<const Renderer*>& out);

    std::vector<SortStep> groups_;
    std::vector<SortStep> keys_;
    std::vector<Item> items_;
    std::vector<std::pair<float, Camera*>> cameraItems_;
    std::vector<const Renderer*> world_;
    std::vector<const Renderer*> overlay_;
    std::vector<Camera*> cameras_;
    int nextIndex_ = 0;
};

}  // namespace Engine
