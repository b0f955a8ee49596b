#pragma once

#include <optional>

#include "services/StoreConfirmation.h"

namespace Services {

// The seam between the house store and the screen. Once per frame, on the main thread in the
// input phase, the store hands over the confirmation it waits for, or none; the presenter shows
// it and passes the player's answer back through HouseStore::TapConfirm or TapCancel.
class StorePresenter {
public:
    virtual ~StorePresenter() = default;
    virtual void Present(const std::optional<StoreConfirmation>& confirmation) = 0;
};

}  // namespace Services
