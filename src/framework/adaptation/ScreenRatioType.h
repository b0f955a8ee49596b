#pragma once

#include "engine/core/EnumNames.h"

namespace TOOLS {

// The class of a screen's height-to-width ratio: 16:9 from 16/9 up to 2, 16:10 from 1.6 up to
// 16/9, 4:3 below 1.6 (every landscape screen too), 18:9 from 2 up.
enum class ScreenRatioType { screen_16_9 = 0, screen_16_10 = 1, screen_4_3 = 2, screen_18_9 = 3 };

}  // namespace TOOLS

namespace Engine {

template <>
struct EnumNames<TOOLS::ScreenRatioType> {
    static constexpr std::array<const char*, 4> names = {"screen_16_9", "screen_16_10",
                                                         "screen_4_3", "screen_18_9"};
};

}  // namespace Engine
