/*
 * Divides the group's rectangle into equal cells and writes a position and size to each child.
 * Columns settles the cells per row first, because the row count, the block size and the alignment
 * offset all follow from it.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneFieldCodec.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

ENGINE_DEFINE_COMPONENT(GridLayoutGroup)

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& t) {
    t.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

int GridLayoutGroup::Columns(float width, int children) const {
    if (children <= 0) {
        return 1;
    }
    // Capped at the child count so that alignment works on occupied columns: 3 children with a
    // constraint of 5 make a block 3 cells wide.
    if (constraintCount > 0) {
        return std::min(constraintCount, children);
    }
    // n cells have only n - 1 gaps, so one extra spacing makes the division exact: 320 wide
    // without padding, cells of 100 and spacing 10 give 330 / 110 = 3.
    const float free = width - static_cast<float>(padding.horizontal()) + spacing;
    const float step = cellSize.x + spacing;
    // Nonsense sizes (zero, negative, not a number) still give one cell per row.
    const float fit = step > 0.0f && std::isfinite(free / step) ? std::floor(free / step) : 1.0f;
    return std::clamp(static_cast<int>(std::max(fit, 1.0f)), 1, children);
}

void GridLayoutGroup::Arrange(const std::vector<Handle<RectTransform>>& children,
                              const Rect& area) {
    const int count = static_cast<int>(children.size());
    if (count == 0) {
        return;
    }
    const int columns = Columns(area.width, count);
    // Rounds up so a partly filled last row counts: 7 children in 3 columns take 3 rows.
    const int rows = (count + columns - 1) / columns;
    const float blockWidth =
        cellSize.x * static_cast<float>(columns) + spacing * static_cast<float>(columns - 1);
    const float blockHeight =
        cellSize.y * static_cast<float>(rows) + spacing * static_cast<float>(rows - 1);
    const float left = static_cast<float>(padding.left) +
                       (area.width - static_cast<float>(padding.horizontal()) - blockWidth) *
                           HorizontalAlignment(childAlignment);
    const float top = static_cast<float>(padding.top) +
                      (area.height - static_cast<float>(padding.vertical()) - blockHeight) *
                          VerticalAlignmentFromTop(childAlignment);
    for (int i = 0; i < count; ++i) {
        const Handle<RectTransform>& rt = children[static_cast<std::size_t>(i)];
        // An empty handle still uses up its index, so its cell stays blank and later children do
        // not shift.
        if (!rt) {
            continue;
        }
        const float x = left + static_cast<float>(i % columns) * (cellSize.x + spacing);
        const float y = top + static_cast<float>(i / columns) * (cellSize.y + spacing);
        rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, x, cellSize.x);
        rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, y, cellSize.y);
    }
}

}  // namespace Engine
