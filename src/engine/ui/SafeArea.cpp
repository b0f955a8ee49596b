/*
 * Refits a rectangle's anchors from a remembered design when the component wakes, when the screen
 * is resized and when a new design is given. Design captures the anchors once, and Apply maps that
 * copy through the current safe area, so repeated fits don't pile up on each other. Apply needs a
 * RectTransform on the same object and does nothing without one.
 */
#include "engine/ui/SafeArea.h"

#include <cmath>

#include "engine/core/Rect.h"
#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

ENGINE_DEFINE_COMPONENT(SafeArea)

void SafeArea::Reflect(TypeBuilder<SafeArea>& t) {
    t.Field("maxAspect", &SafeArea::maxAspect);
}

void SafeArea::Awake() {
    Apply();
}

void SafeArea::OnScreenResized() {
    Apply();
}

void SafeArea::Design() {
    if (designed_) {
        return;
    }
    // Without a RectTransform the flag stays false, so a later call tries again.
    if (const Handle<RectTransform> rt = GetComponent<RectTransform>()) {
        designedMin_ = rt->anchorMin();
        designedMax_ = rt->anchorMax();
        designed_ = true;
    }
}

Vector2 SafeArea::designedAnchorMin() {
    Design();
    return designedMin_;
}

Vector2 SafeArea::designedAnchorMax() {
    Design();
    return designedMax_;
}

void SafeArea::Redesign(Vector2 anchorMin, Vector2 anchorMax, float aspect) {
    designedMin_ = anchorMin;
    designedMax_ = anchorMax;
    designed_ = true;
    maxAspect = aspect;
    Apply();
}

void SafeArea::Apply() {
    const Handle<RectTransform> rt = GetComponent<RectTransform>();
    if (!rt) {
        return;
    }
    Design();
    const float screenW = static_cast<float>(Screen::width());
    const float screenH = static_cast<float>(Screen::height());
    Rect area = Screen::safeArea();
    // A zero, negative or non-finite limit leaves the area alone. With 0.5 on a 2000 by 1000 area,
    // the column is 500 wide and starts 750 further right.
    if (std::isfinite(maxAspect) && maxAspect > 0.0f && area.width > maxAspect * area.height) {
        const float narrowed = maxAspect * area.height;
        area = Rect(area.x + (area.width - narrowed) * 0.5f, area.y, narrowed, area.height);
    }
    auto place = [&](Vector2 designed) {
        return Vector2{(area.x + designed.x * area.width) / screenW,
                       (area.y + designed.y * area.height) / screenH};
    };
    rt->SetAnchorMin(place(designedMin_));
    rt->SetAnchorMax(place(designedMax_));
}

}  // namespace Engine
