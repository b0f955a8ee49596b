#pragma once

#include <vector>

namespace Game {

// What one hint does: the pieces hinted before whose hints play again, then the piece whose
// solution place is shown now (-1 when every piece left is hinted), and the hint's answer:
// true when every real piece is now hinted or in its right place.
struct HintStep {
    std::vector<int> replayed;
    int shown = -1;
    bool allHinted = false;
};

}  // namespace Game
