#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Vector2.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

template <>
struct EnumNames<TouchPhase> {
    static constexpr std::array<const char*, 5> names = {"Began", "Moved", "Stationary", "Ended",
                                                         "Canceled"};
};

// One finger on the screen in the current frame. The position is in screen pixels from the
// bottom-left corner, y up (what Camera::ScreenToWorldPoint takes).
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
};

}  // namespace Engine
