#pragma once

#include "services/AdOverlay.h"

namespace Services {

// The seam between the house adverts and the screen. The house SDK decides what is shown and
// hands it over whole once per frame, on the main thread, in the input phase (after it has
// answered what was due, before any component updates); the presenter draws it: the card over
// everything, the banner strip at its edge. Taps on the card, its close button and the banner go
// back through HouseAdSdk's Tap… operations. While the overlay is covering(), the touch layer
// keeps touches from the game.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    virtual void Present(const AdOverlay& overlay) = 0;
};

}  // namespace Services
