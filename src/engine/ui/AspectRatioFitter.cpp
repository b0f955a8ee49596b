/*
 * Computes a rectangle of a given shape from the parent's rectangle and writes it to the object's
 * own. Each hook leads to Apply, which keeps nothing between calls, so a change to aspectMode or
 * aspectRatio shows at the next hook. A missing rectangle, an unusable ratio or an empty parent
 * leaves the layout as it was.
 */
#include "engine/ui/AspectRatioFitter.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

ENGINE_DEFINE_COMPONENT(AspectRatioFitter)

void AspectRatioFitter::Reflect(TypeBuilder<AspectRatioFitter>& t) {
    t.Field("aspectMode", &AspectRatioFitter::aspectMode)
        .Field("aspectRatio", &AspectRatioFitter::aspectRatio);
}

void AspectRatioFitter::Awake() {
    Apply();
}

void AspectRatioFitter::OnEnable() {
    Apply();
}

void AspectRatioFitter::OnTransformParentChanged() {
    Apply();
}

void AspectRatioFitter::OnScreenResized() {
    Apply();
}

void AspectRatioFitter::Apply() {
    const Handle<RectTransform> rt = GetComponent<RectTransform>();
    if (!rt || !std::isfinite(aspectRatio) || aspectRatio <= 0.0f) {
        return;
    }
    const Rect parent = rt->ParentRect();
    if (parent.width <= 0.0f || parent.height <= 0.0f) {
        return;
    }
    const float byWidth = parent.width / aspectRatio;  // the height that keeps the width
    // In a 720 by 1280 parent with ratio 1, byWidth is 720: enveloping keeps the height and gives
    // 1280 by 1280, fitting keeps the width and gives 720 by 720.
    const bool keepWidth = aspectMode == AspectMode::EnvelopeParent ? byWidth >= parent.height
                                                                    : byWidth <= parent.height;
    const Vector2 size = keepWidth ? Vector2{parent.width, byWidth}
                                   : Vector2{parent.height * aspectRatio, parent.height};
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({0.0f, 0.0f});
}

}  // namespace Engine
