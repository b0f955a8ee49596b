#pragma once

#include <optional>

#include "services/AdBannerStrip.h"
#include "services/AdCard.h"

namespace Services {

// Everything the house adverts put on the screen this frame.
struct AdOverlay {
    std::optional<AdCard> card;
    std::optional<AdBannerStrip> banner;

    // A card covers the whole screen: while it does, the game receives no touches.
    bool covering() const { return card.has_value(); }

    bool operator==(const AdOverlay&) const = default;
};

}  // namespace Services
