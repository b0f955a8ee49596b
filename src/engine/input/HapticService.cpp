/*
 * Filters vibration requests before they reach the attached device: one made while the application
 * is paused, or with a non-finite value, is dropped.
 */
#include "engine/input/HapticService.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void HapticService::AttachDevice(std::unique_ptr<HapticOutput> device) {
    device_ = std::move(device);
}

void HapticService::Vibrate(float seconds, float strength) {
    if (!device_ || runtime_.applicationPaused() || !std::isfinite(seconds) ||
        !std::isfinite(strength)) {
        return;
    }
    // Rounding can leave nothing: 0.0004 s becomes 0 ms, which the check below drops.
    const int milliseconds =
        static_cast<int>(std::lround(std::clamp(seconds, 0.0f, kMaxSeconds) * 1000.0f));
    const float clamped = std::clamp(strength, 0.0f, 1.0f);
    if (milliseconds > 0 && clamped > 0.0f) {
        device_->Vibrate(clamped, milliseconds);
    }
}

}  // namespace Engine
