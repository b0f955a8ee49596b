/*
 * Collects the active children of a group and places them in a row or column. SetLayout is the
 * entry point: it gathers the children in sibling order and hands them with the group's rectangle
 * to the virtual Arrange, which a subclass may replace. The default Arrange measures the whole run
 * first and then places each child, since alignment needs the total length.
 */
#include "engine/ui/LayoutGroup.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/Transform.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Engine {

ENGINE_DEFINE_COMPONENT(LayoutGroup)
ENGINE_DEFINE_COMPONENT(VerticalLayoutGroup)
ENGINE_DEFINE_COMPONENT(HorizontalLayoutGroup)

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& t) {
    t.Field("padding", &LayoutGroup::padding)
        .Field("spacing", &LayoutGroup::spacing)
        .Field("childAlignment", &LayoutGroup::childAlignment);
}

void LayoutGroup::OnEnable() {
    SetLayout();
}

void LayoutGroup::OnTransformChildrenChanged() {
    SetLayout();
}

void LayoutGroup::SetLayout(const RectTransform* leaving) {
    // A child moved by the group tells the group again; one arrangement at a time is enough.
    if (arranging_ || !isActiveAndEnabled()) {
        return;
    }
    Handle<RectTransform> own = GetComponent<RectTransform>();
    if (!own) {
        return;
    }
    std::vector<Handle<RectTransform>> children;
    const Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const GameObject& child = t.GetChildRaw(i)->gameObject();
        // Inactive children take no space and leave no gap.
        if (!child.activeSelf()) {
            continue;
        }
        Handle<RectTransform> rt = child.GetComponent<RectTransform>();
        // The leaving child may still be listed under the transform, so it is filtered out by
        // address and the others close up.
        if (rt && rt.Get() != leaving) {
            children.push_back(rt);
        }
    }
    arranging_ = true;
    Arrange(children, own->rect());
    arranging_ = false;
}

void LayoutGroup::Arrange(const std::vector<Handle<RectTransform>>& children, const Rect& area) {
    const bool vertical = isVertical();
    // Along the axis: the run of children with their spacing, placed in the area's surplus by
    // the alignment (from the top for a vertical group, from the left for a horizontal one).
    float run = 0.0f;
    for (const auto& rt : children) {
        const Rect r = rt->rect();
        run += vertical ? r.height : r.width;
    }
    // The size is unsigned, so subtracting 1 from an empty list would wrap to a huge number.
    if (!children.empty()) {
        run += spacing * static_cast<float>(children.size() - 1);
    }
    const float alongAlign =
        vertical ? VerticalAlignmentFromTop(childAlignment) : HorizontalAlignment(childAlignment);
    const float acrossAlign =
        vertical ? HorizontalAlignment(childAlignment) : VerticalAlignmentFromTop(childAlignment);
    const float alongSpace = vertical ? area.height : area.width;
    const float alongPadding =
        static_cast<float>(vertical ? padding.vertical() : padding.horizontal());
    // Example for a vertical group 300 high, padding 20 at top and bottom, spacing 10, children 50
    // and 70 high: the run is 130 and the surplus 130. An alignment factor of 0.5 starts the first
    // child at 20 + 65 = 85 and the second at 85 + 50 + 10 = 145. A run longer than the space
    // makes the surplus negative, and a factor above zero then moves the start back past the
    // padding.
    float position = static_cast<float>(vertical ? padding.top : padding.left) +
                     (alongSpace - run - alongPadding) * alongAlign;
    const float acrossSpace = vertical ? area.width : area.height;
    const float acrossPadding =
        static_cast<float>(vertical ? padding.horizontal() : padding.vertical());
    const float acrossStart = static_cast<float>(vertical ? padding.left : padding.top);
    for (const auto& rt : children) {
        if (!rt) {
            continue;
        }
        const Rect r = rt->rect();
        const float along = vertical ? r.height : r.width;
        const float across = vertical ? r.width : r.height;
        // Each child is aligned across the axis by its own size, so children of different widths
        // in a column can have different insets.
        const float inset = acrossStart + (acrossSpace - acrossPadding - across) * acrossAlign;
        // The setter takes a size along with the inset, so the measured size is passed back to
        // keep it as it was.
        if (vertical) {
            rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, inset, across);
            rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, position, along);
        } else {
            rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, inset, across);
            rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, position, along);
        }
        position += along + spacing;
    }
}

}  // namespace Engine
