#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace TOOLS {

// The way a swipe went along the paging axis: towards positive or negative coordinates.
enum class SimpleGestureType : std::int32_t { swipe_positive = 0, swipe_negative = 1 };

}  // namespace TOOLS

namespace Engine {

template <>
struct EnumNames<TOOLS::SimpleGestureType> {
    static constexpr std::array<const char*, 2> names = {"swipe_positive", "swipe_negative"};
};

}  // namespace Engine
