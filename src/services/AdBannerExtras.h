#pragma once

namespace Services {

// The orientation an adaptive banner is sized for.
enum class AdAdaptiveOrientation { Current, Portrait, Landscape };

// What a banner request asks for: its size (in pixels when usePixels, else in design units), the
// width an adaptive banner may take, and the orientation it adapts to.
struct AdBannerExtras {
    int width = 0;
    int height = 0;
    bool usePixels = false;
    int adaptiveWidth = 0;
    AdAdaptiveOrientation adaptiveOrientation = AdAdaptiveOrientation::Current;

    bool operator==(const AdBannerExtras&) const = default;
};

}  // namespace Services
