/*
 * Picks a canvas scaler's match value from a table keyed by the screen's height-to-width class.
 * Awake and OnScreenResized both run Adapt, which classifies the screen, looks up the class and
 * writes the match when it differs.
 */
#include "framework/adaptation/CanvasScalerAdapter.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/CanvasScaler.h"

namespace TOOLS {

ENGINE_DEFINE_COMPONENT(CanvasScalerAdapter)

void CanvasScalerAdapter::Reflect(Engine::TypeBuilder<CanvasScalerAdapter>& t) {
    t.Field("screenMatches", &CanvasScalerAdapter::screenMatches);
}

// Bounds are tested from tallest to widest, so the first hit decides: 1080x2400 gives 2.22 and
// screen_18_9, 768x1024 gives 1.33 and screen_4_3.
ScreenRatioType CanvasScalerAdapter::Classify(float width, float height) {
    const float r = height / width;
    // Each bound belongs to the upper class.
    if (r >= 2.0f) {
        return ScreenRatioType::screen_18_9;
    }
    if (r >= 16.0f / 9.0f) {
        return ScreenRatioType::screen_16_9;
    }
    if (r >= 1.6f) {
        return ScreenRatioType::screen_16_10;
    }
    return ScreenRatioType::screen_4_3;
}

void CanvasScalerAdapter::Awake() {
    Adapt();
}

void CanvasScalerAdapter::OnScreenResized() {
    Adapt();
}

void CanvasScalerAdapter::Adapt() {
    if (screenMatches.empty()) {
        return;
    }
    const Engine::Handle<Engine::CanvasScaler> scaler = GetComponent<Engine::CanvasScaler>();
    if (!scaler || scaler->uiScaleMode != Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize ||
        scaler->screenMatchMode != Engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight) {
        return;
    }
    // Remembered once, before the first write, so a later class without an entry returns to the
    // designed match and not to the last one applied.
    if (!designedMatch_) {
        designedMatch_ = scaler->matchWidthOrHeight;
    }
    const float w = static_cast<float>(Engine::Screen::width());
    const float h = static_cast<float>(Engine::Screen::height());
    // A turning 1280x720 screen is classified as 720x1280, ratio 1.78, screen_16_9; unturned, its
    // ratio of 0.56 would give screen_4_3.
    screenRatioType =
        scaler->turnsWithScreen ? Classify(std::min(w, h), std::max(w, h)) : Classify(w, h);
    float match = *designedMatch_;
    for (const ScreenAdaptConfig& config : screenMatches) {
        if (config.tp == screenRatioType) {
            match = config.match;
            break;
        }
    }
    if (match != scaler->matchWidthOrHeight) {
        scaler->SetMatchWidthOrHeight(match);
    }
}

}  // namespace TOOLS
