#pragma once

#include "engine/core/EnumNames.h"
#include "engine/ui/fwd.h"

namespace TOOLS {

// Named presets for a layout rectangle's anchors and pivot.
class RectTransformExtend {
public:
    enum class AnchorsType {
        left_top,
        left_middle,
        left_bottom,
        left_stretch,
        center_top,
        center_middle,
        center_bottom,
        center_stretch,
        right_top,
        right_middle,
        right_bottom,
        right_stretch,
        stretch_top,
        stretch_middle,
        stretch_bottom,
        stretch_stretch
    };
    enum class PivotType {
        left_top,
        left_center,
        left_bottom,
        center_top,
        center,
        center_bottom,
        right_top,
        right_center,
        right_bottom
    };

    RectTransformExtend() = delete;

    // Sets the anchor minimum, then the maximum; a value outside the presets changes nothing.
    // Neither this nor SetPivot touches the position or size values.
    static void SetAnchors(Engine::RectTransform& rt, AnchorsType tp);
    static void SetPivot(Engine::RectTransform& rt, PivotType tp);
    static void SetAnchoredPosition(Engine::RectTransform& rt, float x, float y);
};

}  // namespace TOOLS

namespace Engine {

template <>
struct EnumNames<TOOLS::RectTransformExtend::AnchorsType> {
    static constexpr std::array<const char*, 16> names = {
        "left_top",    "left_middle",    "left_bottom",    "left_stretch",
        "center_top",  "center_middle",  "center_bottom",  "center_stretch",
        "right_top",   "right_middle",   "right_bottom",   "right_stretch",
        "stretch_top", "stretch_middle", "stretch_bottom", "stretch_stretch"};
};

template <>
struct EnumNames<TOOLS::RectTransformExtend::PivotType> {
    static constexpr std::array<const char*, 9> names = {
        "left_top",      "left_center", "left_bottom",  "center_top",  "center",
        "center_bottom", "right_top",   "right_center", "right_bottom"};
};

}  // namespace Engine
