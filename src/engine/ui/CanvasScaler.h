#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"

namespace Engine {

// How many screen pixels one UI unit of the canvas on its object takes: a constant factor, or
// the factor that fits a reference resolution to the screen. With match-width-or-height the
// factor is the geometric blend of the width ratio (match 0) and the height ratio (match 1).
// A scaler that turns with the screen reads its reference resolution and match for the screen's
// orientation: on a screen whose longer side lies the other way, the reference is turned (720 x
// 1280 becomes 1280 x 720) and the match with it (1 - match), so a layout for a tall screen and
// its landscape counterpart share one scale of their short sides.
class CanvasScaler : public Component {
    ENGINE_COMPONENT(CanvasScaler, Component, "Engine.CanvasScaler")

public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{720.0f, 1280.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    bool turnsWithScreen = false;

    // The reference resolution and the match for a screen of that size.
    Vector2 ReferenceFor(Vector2 screen) const;
    float MatchFor(Vector2 screen) const;
    // Screen pixels per UI unit on a screen of that size.
    float ScaleFor(Vector2 screen) const;
    // Sets the match and lays the canvas out again at once.
    void SetMatchWidthOrHeight(float match);

    static void Reflect(TypeBuilder<CanvasScaler>& t);
};

template <>
struct EnumNames<CanvasScaler::ScaleMode> {
    static constexpr std::array<const char*, 2> names = {"ConstantPixelSize",
                                                         "ScaleWithScreenSize"};
};

template <>
struct EnumNames<CanvasScaler::ScreenMatchMode> {
    static constexpr std::array<const char*, 3> names = {"MatchWidthOrHeight", "Expand", "Shrink"};
};

}  // namespace Engine
