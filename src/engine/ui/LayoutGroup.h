#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/fwd.h"

namespace Engine {

// Places the active child rectangles of its object one after the other along one axis, in
// sibling order (top to bottom, or left to right), with the spacing between them and the
// padding inside the group's rectangle; the run as a whole, and each child across the axis,
// sits where the child alignment says. Children keep their own sizes. The layout follows at
// once when children come, go, change size, activate or reorder, and when the group's
// rectangle changes.
class LayoutGroup : public Component {
    ENGINE_COMPONENT(LayoutGroup, Component, "Engine.LayoutGroup")

public:
    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Arranges the children now; leaving is a child that is on its way out.
    void SetLayout(const RectTransform* leaving = nullptr);

    static void Reflect(TypeBuilder<LayoutGroup>& t);

protected:
    virtual bool isVertical() const = 0;
    // Places the active children (in sibling order) inside the group's rectangle; by default
    // one after the other along the group's axis.
    virtual void Arrange(const std::vector<Handle<RectTransform>>& children, const Rect& area);

    void OnEnable() override;
    void OnTransformChildrenChanged() override;

private:
    bool arranging_ = false;
};

}  // namespace Engine
