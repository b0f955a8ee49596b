#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"

namespace Engine {

// How many screen pixels one UI unit of the canvas on its object takes: a constant factor, or
// the factor that fits a reference resolution to the screen. With match-width-or-height the
// factor is the geometric blend of the width ratio (match 0) and the height ratio (match 1).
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
