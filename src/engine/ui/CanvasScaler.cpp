/*
 * Computes how many screen pixels one canvas unit takes. ScaleFor branches on the scale mode; its
 * screen-dependent part uses ReferenceFor and, unless Expand or Shrink decides, MatchFor. Both ask
 * Turned, so reference and match swap together for a given screen. SetMatchWidthOrHeight also has
 * the canvas refresh itself.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/ui/Canvas.h"

namespace Engine {

ENGINE_DEFINE_COMPONENT(CanvasScaler)

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("turnsWithScreen", &CanvasScaler::turnsWithScreen);
}

namespace {

// The screen's longer side lies across the reference's.
bool Turned(bool turns, Vector2 reference, Vector2 screen) {
    // A square reference or screen has no longer side and is never turned. A 720 x 1280 reference
    // turns on a 1920 x 1080 screen.
    return turns && reference.x != reference.y && screen.x != screen.y &&
           (screen.x > screen.y) != (reference.x > reference.y);
}

}  // namespace

Vector2 CanvasScaler::ReferenceFor(Vector2 screen) const {
    return Turned(turnsWithScreen, referenceResolution, screen)
               ? Vector2(referenceResolution.y, referenceResolution.x)
               : referenceResolution;
}

float CanvasScaler::MatchFor(Vector2 screen) const {
    // NaN would pass through the clamp, so it is tested first and counts as 0, the width.
    const float match =
        std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.0f;
    return Turned(turnsWithScreen, referenceResolution, screen) ? 1.0f - match : match;
}

float CanvasScaler::ScaleFor(Vector2 screen) const {
    // A factor that is not a positive number (a designer's slip) counts as 1.
    auto sane = [](float f) { return std::isfinite(f) && f > 0.0f ? f : 1.0f; };
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        return sane(scaleFactor);
    }
    const Vector2 reference = ReferenceFor(screen);
    // Negated comparisons catch NaN as well as zero and negative sizes before the divisions and
    // logarithms.
    if (!(reference.x > 0.0f) || !(reference.y > 0.0f) || !(screen.x > 0.0f) ||
        !(screen.y > 0.0f)) {
        return 1.0f;
    }
    const float wide = screen.x / reference.x;
    const float high = screen.y / reference.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return sane(std::min(wide, high));
        case ScreenMatchMode::Shrink:
            return sane(std::max(wide, high));
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    const float match = MatchFor(screen);
    const float logWide = std::log2(wide);
    const float logHigh = std::log2(high);
    // Blending logarithms lets opposite ratios cancel: wide 2 and high 0.5 at match 0.5 give 1 and
    // -1, so 0 and a factor of 1; a plain average would give 1.25.
    return sane(std::exp2(logWide + (logHigh - logWide) * match));
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    matchWidthOrHeight = match;
    if (Handle<Canvas> canvas = GetComponent<Canvas>()) {
        canvas->Refresh();
    }
}

}  // namespace Engine
