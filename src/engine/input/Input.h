#pragma once

#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace Engine {

// The touches and keys of the current frame (see InputService for how phases follow the
// fingers) and the multi-touch switch. Screen positions are screen pixels from the bottom-left,
// y up.
class Input {
public:
    static int touchCount();
    // The touch at that place of touches(); a default touch when there is none.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // Whether the key went down in this frame.
    static bool GetKeyDown(KeyCode key);

    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
};

}  // namespace Engine
