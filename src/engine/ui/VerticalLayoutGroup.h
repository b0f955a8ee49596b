#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine {

// Stacks the children from the top of the group downwards.
class VerticalLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(VerticalLayoutGroup, LayoutGroup, "Engine.VerticalLayoutGroup")

protected:
    bool isVertical() const override { return true; }
};

}  // namespace Engine
