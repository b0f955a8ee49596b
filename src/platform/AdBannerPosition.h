#pragma once

namespace Engine {

// Where a banner strip sits on the screen.
enum class AdBannerPosition { Top, Bottom };

}  // namespace Engine
