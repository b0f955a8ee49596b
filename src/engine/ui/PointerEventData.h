#pragma once

#include "engine/core/Vector2.h"

namespace Engine {

// One finger's touch as the UI hands it to the element it went to. Positions are screen
// pixels from the bottom-left.
struct PointerEventData {
    int fingerId = 0;
    Vector2 position;
    Vector2 pressPosition;
    // Movement since the last event of this touch.
    Vector2 delta;
};

}  // namespace Engine
