#pragma once

#include "engine/core/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {

// Lays the children out in a grid of equal cells, row by row from the top left: each child is
// given the cell size, the rows hold constraintCount cells (as many as fit the padded width
// when it is 0 or less), neighbouring cells are spacing apart both ways, and the block of
// cells as a whole sits where the child alignment says.
class GridLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(GridLayoutGroup, LayoutGroup, "Engine.GridLayoutGroup")

public:
    Vector2 cellSize{100.0f, 100.0f};
    int constraintCount = 0;

    // Cells per row for the rectangle's width and the number of children.
    int Columns(float width, int children) const;

    static void Reflect(TypeBuilder<GridLayoutGroup>& t);

protected:
    bool isVertical() const override { return false; }
    void Arrange(const std::vector<Handle<RectTransform>>& children, const Rect& area) override;
};

}  // namespace Engine
