#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace TOOLS {

// The direction of a recycling list: vertical from the bottom up or from the top down,
// horizontal from the left or from the right.
enum class ScrollType : std::int32_t { down_up = 0, up_down = 1, left_right = 2, right_left = 3 };

}  // namespace TOOLS

namespace Engine {

template <>
struct EnumNames<TOOLS::ScrollType> {
    static constexpr std::array<const char*, 4> names = {"down_up", "up_down", "left_right",
                                                         "right_left"};
};

}  // namespace Engine
