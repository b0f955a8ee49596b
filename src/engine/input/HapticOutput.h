#pragma once

namespace Engine {

// A device that vibrates (the backend's: a phone's vibrator or a controller's rumble through
// SDL, the browser's navigator.vibrate).
class HapticOutput {
public:
    virtual ~HapticOutput() = default;

    // One vibration at strength 0..1 for that many milliseconds; a later one replaces it.
    virtual void Vibrate(float strength, int milliseconds) = 0;
};

}  // namespace Engine
