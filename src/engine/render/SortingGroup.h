#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"

namespace Engine {

// Makes its object's subtree sort as one unit, at the group's sorting order and the group
// object's place in the hierarchy; inside, the members sort by their own orders. Groups nest.
class SortingGroup : public Component {
    ENGINE_COMPONENT(SortingGroup, Component, "Engine.SortingGroup")

public:
    int sortingOrder = 0;

    static void Reflect(TypeBuilder<SortingGroup>& t);
};

}  // namespace Engine
