#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace Engine {

// One corner of a drawn triangle: where it lies (world units in a camera pass, screen pixels in
// the overlay pass), its colour (multiplied with the texture) and its texture coordinate (0..1,
// v from the top of the texture).
struct DrawVertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

}  // namespace Engine
