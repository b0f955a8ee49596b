#pragma once

#include <string>

#include "services/AdBannerPosition.h"

namespace Services {

// A house banner on screen: a strip across the top or the bottom, of the size it was requested
// with (pixels when usePixels, else design units).
struct AdBannerStrip {
    std::string placementId;
    AdBannerPosition position = AdBannerPosition::Bottom;
    int width = 0;
    int height = 0;
    bool usePixels = false;

    bool operator==(const AdBannerStrip&) const = default;
};

}  // namespace Services
