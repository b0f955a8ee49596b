/*
 * Switches a rectangle between its designed placement and a landscape one. The callbacks lead to
 * Apply, which notes the screen's orientation in landscape_, picks one of two complete Placement
 * values and writes it to the RectTransform, the SafeArea and the grid. Designed takes its
 * snapshot from those same components, so it has to run before Apply's first write; both branches
 * of Apply see to that.
 */
#include "engine/ui/LandscapeLayout.h"

#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"

namespace Engine {

ENGINE_DEFINE_COMPONENT(LandscapeLayout)

void LandscapeLayout::Reflect(TypeBuilder<LandscapeLayout>& t) {
    t.Field("anchorMin", &LandscapeLayout::anchorMin)
        .Field("anchorMax", &LandscapeLayout::anchorMax)
        .Field("pivot", &LandscapeLayout::pivot)
        .Field("anchoredPosition", &LandscapeLayout::anchoredPosition)
        .Field("sizeDelta", &LandscapeLayout::sizeDelta)
        .Field("maxAspect", &LandscapeLayout::maxAspect)
        .Field("cellSize", &LandscapeLayout::cellSize)
        .Field("spacing", &LandscapeLayout::spacing)
        .Field("constraintCount", &LandscapeLayout::constraintCount);
}

void LandscapeLayout::Awake() {
    Apply();
}

// Does work only if the orientation differs from the one last applied; otherwise the values in
// place already fit the screen.
void LandscapeLayout::OnEnable() {
    if (landscape_ != Screen::landscape()) {
        Apply();
    }
}

void LandscapeLayout::OnScreenResized() {
    Apply();
}

const LandscapeLayout::Placement& LandscapeLayout::Designed() {
    // Taken once and kept: after a landscape Apply the components hold the overrides, and a second
    // reading would mistake them for the design.
    if (!designed_) {
        Placement p;
        if (const Handle<RectTransform> rt = GetComponent<RectTransform>()) {
            p.anchorMin = rt->anchorMin();
            p.anchorMax = rt->anchorMax();
            p.pivot = rt->pivot();
            p.anchoredPosition = rt->anchoredPosition();
            p.sizeDelta = rt->sizeDelta();
        }
        // A safe area may already have fitted the anchors: it keeps the designed ones.
        if (const Handle<SafeArea> area = GetComponent<SafeArea>()) {
            p.anchorMin = area->designedAnchorMin();
            p.anchorMax = area->designedAnchorMax();
            p.maxAspect = area->maxAspect;
        }
        if (const Handle<GridLayoutGroup> grid = GetComponent<GridLayoutGroup>()) {
            p.cellSize = grid->cellSize;
            p.spacing = grid->spacing;
            p.constraintCount = grid->constraintCount;
        }
        designed_ = p;
    }
    return *designed_;
}

LandscapeLayout::Placement LandscapeLayout::Landscape() {
    Placement p = Designed();
    p.anchorMin = anchorMin.value_or(p.anchorMin);
    p.anchorMax = anchorMax.value_or(p.anchorMax);
    p.pivot = pivot.value_or(p.pivot);
    p.anchoredPosition = anchoredPosition.value_or(p.anchoredPosition);
    p.sizeDelta = sizeDelta.value_or(p.sizeDelta);
    // Not an optional like the others: landscape uses this component's own value even when it is
    // 0, and the SafeArea's designed one comes back only on a tall screen.
    p.maxAspect = maxAspect;
    p.cellSize = cellSize.value_or(p.cellSize);
    p.spacing = spacing.value_or(p.spacing);
    p.constraintCount = constraintCount.value_or(p.constraintCount);
    return p;
}

void LandscapeLayout::Apply() {
    const Handle<RectTransform> rt = GetComponent<RectTransform>();
    if (!rt) {
        return;
    }
    landscape_ = Screen::landscape();
    const Placement p = landscape_ ? Landscape() : Designed();
    rt->SetPivot(p.pivot);
    rt->SetSizeDelta(p.sizeDelta);
    if (const Handle<SafeArea> area = GetComponent<SafeArea>()) {
        // The SafeArea keeps the designed anchors itself, so both anchors go to it together with
        // the column limit instead of straight to the rectangle.
        area->Redesign(p.anchorMin, p.anchorMax, p.maxAspect);
    } else {
        rt->SetAnchorMin(p.anchorMin);
        rt->SetAnchorMax(p.anchorMax);
    }
    rt->SetAnchoredPosition(p.anchoredPosition);
    if (const Handle<GridLayoutGroup> grid = GetComponent<GridLayoutGroup>()) {
        grid->cellSize = p.cellSize;
        grid->spacing = p.spacing;
        grid->constraintCount = p.constraintCount;
        // The grid's fields are plain data and writing them moves nothing, so the children are
        // arranged here, once the rectangle has its new size.
        grid->SetLayout();
    }
}

}  // namespace Engine
