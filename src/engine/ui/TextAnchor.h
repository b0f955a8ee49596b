#pragma once

#include "engine/core/EnumNames.h"

namespace Engine {

// Where content sits inside a rectangle: text in its label, children in a layout group.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::array<const char*, 9> names = {
        "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
        "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
};

// The anchor's place along x (0 left, 0.5 centre, 1 right) and along y from the top (0 upper,
// 0.5 middle, 1 lower).
inline float HorizontalAlignment(TextAnchor anchor) {
    return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;
}
inline float VerticalAlignmentFromTop(TextAnchor anchor) {
    return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f;
}

}  // namespace Engine
