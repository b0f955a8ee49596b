#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"

namespace Game {

class Shape;

// Which piece a touch on the board's screen takes. A touch on a piece takes the one drawn on
// top. A touch on no piece takes the tray piece whose drawn cells lie nearest, when they lie
// within reach: a finger is wider than a small piece, and a touch in the gap between two pieces
// should take one of them. Placed pieces take only touches on them: their neighbours on the
// board touch them.
class PiecePicker {
public:
    // How far beside a tray piece a touch still takes it, in density-independent pixels.
    static constexpr float kReachDp = 24.0f;
    // The circle that finds the triangles under a touch, in world units.
    static constexpr float kTouchRadius = 0.1f;

    // Of the pieces (those that may be taken), the one the touch at world point w takes; none
    // when the touch is on no piece and farther than reach (world units) from every tray piece,
    // or when it is on a piece that may not be taken. layerMask holds the pieces' triangles.
    static Engine::Handle<Shape> Pick(const std::vector<Engine::Handle<Shape>>& pieces,
                                      Engine::Vector2 w, float reach, int layerMask);
};

}  // namespace Game
