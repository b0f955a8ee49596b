/*
 * Computes how much a UI canvas is scaled for a screen size: a fixed factor, or the ratio of the
 * screen to a reference resolution. Reflect exposes the settings to saved data, ScaleFor turns
 * them into a factor without changing any state, and SetMatchWidthOrHeight changes one of them and
 * has the canvas on the same object refresh.
 */
#include "platform/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/FieldCodec.h"
#include "platform/GameObject.h"

namespace Engine {

ENGINE_DEFINE_COMPONENT(CanvasScaler)

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
}

float CanvasScaler::ScaleFor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    }
    // The negated comparisons also catch NaN, so the divisions and logarithms below get only
    // positive sizes.
    if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f) || !(screen.x > 0.0f) ||
        !(screen.y > 0.0f)) {
        return 1.0f;
    }
    const float wide = screen.x / referenceResolution.x;
    const float high = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(wide, high);
        case ScreenMatchMode::Shrink:
            return std::max(wide, high);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending logarithms makes opposite ratios cancel: wide 2 and high 0.5 at match 0.5 give logs
    // 1 and -1, blended 0, so scale 1, where a plain average would give 1.25.
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWide = std::log2(wide);
    const float logHigh = std::log2(high);
    return std::exp2(logWide + (logHigh - logWide) * match);
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    matchWidthOrHeight = match;
    if (Handle<Canvas> canvas = GetComponent<Canvas>()) {
        canvas->Refresh();
    }
}

}  // namespace Engine
