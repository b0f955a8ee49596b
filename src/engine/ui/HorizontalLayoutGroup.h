#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine {

// Lines the children up from the left of the group to the right.
class HorizontalLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(HorizontalLayoutGroup, LayoutGroup, "Engine.HorizontalLayoutGroup")

protected:
    bool isVertical() const override { return false; }
};

}  // namespace Engine
