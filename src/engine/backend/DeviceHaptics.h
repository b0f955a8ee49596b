#pragma once

#include <memory>

#include "engine/input/HapticOutput.h"

struct _SDL_Haptic;
struct _SDL_GameController;

namespace Engine {

// The device's own vibration: in the browser navigator.vibrate; elsewhere SDL's haptic device
// (a phone's vibrator) when it can rumble, else a game controller's rumble.
class DeviceHaptics : public HapticOutput {
public:
    // None when there is nothing here that vibrates.
    static std::unique_ptr<HapticOutput> Open();
    ~DeviceHaptics() override;
    DeviceHaptics(const DeviceHaptics&) = delete;
    DeviceHaptics& operator=(const DeviceHaptics&) = delete;

    void Vibrate(float strength, int milliseconds) override;

private:
    DeviceHaptics() = default;

    // One of the two, or neither in the browser.
    _SDL_Haptic* haptic_ = nullptr;
    _SDL_GameController* controller_ = nullptr;
};

}  // namespace Engine
