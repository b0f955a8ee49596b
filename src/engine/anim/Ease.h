#pragma once

#include "engine/core/EnumNames.h"

namespace Engine {

// Easing curves of tweens: progress 0..1 of the time to progress 0..1 of the way.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic };

template <>
struct EnumNames<Ease> {
    static constexpr std::array<const char*, 7> names = {
        "Linear", "InQuad", "OutQuad", "InOutQuad", "InCubic", "OutCubic", "InOutCubic"};
};

// The eased progress at t (clamped to 0..1); exactly 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);

}  // namespace Engine
