#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/fwd.h"
#include "engine/scene/fwd.h"

namespace Engine {

// The frame's renderers in draw order and its cameras in depth order, in the order a walk of
// the hierarchy would find them (the active scene, then the objects that survive scene loads).
//
// The sort key of a renderer is the list of (sorting order, hierarchy index) pairs of the
// enabled sorting groups around it, outermost first, followed by its own pair; keys compare
// element by element. So a group sorts among its siblings as one unit, and its members sort by
// their own orders inside it. Ties (two renderers on one object) keep component order.
//
// The renderers, cameras and groups come from the world's lists of them by type, and the lists
// are sorted again only when something that decides the order changed since the last build: the
// hierarchy (World::structureVersion) or a sorting order, a pass or a camera depth, which are
// fields anyone may set and so are compared each frame.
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
        std::size_t index;
    };
    struct Item {
        const Renderer* renderer;
        std::uint32_t keyBegin;
        std::uint32_t keyCount;
        std::uint32_t sequence;
        bool overlay;
    };
    // What the order was built from, compared on every later build.
    struct RendererSeen {
        const Renderer* renderer;
        int order;
        Renderer::Pass pass;
    };
    struct GroupSeen {
        const SortingGroup* group;
        int order;
    };
    struct CameraSeen {
        const Camera* camera;
        float depth;
    };

    bool StillValid(const World& world) const;
    void Rebuild(World& world);
    void SortInto(bool overlay, std::vector<const Renderer*>& out);

    const World* builtFor_ = nullptr;
    std::uint64_t builtVersion_ = 0;
    std::vector<RendererSeen> renderersSeen_;
    std::vector<GroupSeen> groupsSeen_;
    std::vector<CameraSeen> camerasSeen_;

    // The first enabled group of each object that has one, by object.
    std::vector<std::pair<const GameObject*, const SortingGroup*>> groupOf_;
    std::vector<SortStep> keys_;
    std::vector<Item> items_;
    std::vector<const Item*> chosen_;
    struct CameraItem {
        float depth;
        std::size_t index;
        std::uint32_t sequence;
        Camera* camera;
    };
    std::vector<CameraItem> cameraItems_;
    std::vector<const Renderer*> world_;
    std::vector<const Renderer*> overlay_;
    std::vector<Camera*> cameras_;
};

}  // namespace Engine
