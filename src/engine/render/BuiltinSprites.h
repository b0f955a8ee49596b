#pragma once

#include <memory>

#include "engine/render/fwd.h"

namespace Engine {

// Sprites the engine draws itself, for plain shapes without art: loadable by scene files as
// {"sprite": "Engine/White"} and {"sprite": "Engine/Triangle"}.
class BuiltinSprites {
public:
    // A white square of one world unit (100 x 100 pixels), pivot at the centre.
    static std::shared_ptr<Sprite> White();
    // A white equilateral triangle of side one world unit pointing up (100 x 87 pixels, edges
    // smoothed), pivot at the centre of its rectangle.
    static std::shared_ptr<Sprite> Triangle();
    // Makes both loadable through Resources.
    static void Register();
};

}  // namespace Engine
