#pragma once

namespace Services {

// Where a banner strip sits on the screen.
enum class AdBannerPosition { Top, Bottom };

}  // namespace Services
