#pragma once

#include <vector>

#include "board/BoardView.h"
#include "engine/core/Handle.h"
#include "engine/scene/fwd.h"

namespace Game {

class Triangle;

// A band of light that passes once over the finished board, from its lower left to its upper
// right: a white copy of every board cell over the pieces on it ("shine_0", "shine_1"), lit as
// the band passes. The copies live under one object of the highlight layer, which goes when the
// light has passed.
class WinSweep {
public:
    static constexpr const char* kObjectName = "_WinSweep";
    // Over the hint cells.
    static constexpr int kSortingOrder = 4;
    // The band's half width in cells of the board, and the brightest it lights a cell.
    static constexpr float kHalfWidthCells = 1.6f;
    static constexpr float kPeakAlpha = 0.55f;

    // Starts the light over the board cells (the board's own, in board order) for seconds.
    static Engine::Handle<Engine::GameObject> Start(
        const BoardView::Setup& setup, const std::vector<Engine::Handle<Triangle>>& boxes,
        float seconds);
};

}  // namespace Game
