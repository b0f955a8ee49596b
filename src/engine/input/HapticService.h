#pragma once

#include <memory>

#include "engine/input/HapticOutput.h"
#include "engine/scene/Runtime.h"

namespace Engine {

// The vibration of a run, on the device attached to it. Without one (a desktop, headless runs)
// a vibration does nothing. In the background nothing vibrates.
class HapticService : public RuntimeService {
public:
    // The longest vibration asked of a device; longer ones are cut to it.
    static constexpr float kMaxSeconds = 1.0f;

    explicit HapticService(Runtime& runtime) : runtime_(runtime) {}

    // The device vibrations go to from now on; none stops them.
    void AttachDevice(std::unique_ptr<HapticOutput> device);
    bool hasDevice() const { return device_ != nullptr; }

    // Strength is kept within 0..1 and the time within kMaxSeconds; a vibration of no time or
    // no strength is none.
    void Vibrate(float seconds, float strength);

private:
    Runtime& runtime_;
    std::unique_ptr<HapticOutput> device_;
};

}  // namespace Engine
