#pragma once

namespace Engine {

// The running engine's vibration: a short buzz a player feels, where the device can give one.
class Haptics {
public:
    // Vibrates for seconds (at most HapticService::kMaxSeconds) at strength 0..1; nothing where
    // there is no device.
    static void Vibrate(float seconds, float strength);
    static bool HasDevice();
};

}  // namespace Engine
