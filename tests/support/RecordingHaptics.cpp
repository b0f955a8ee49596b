/*
 * Attaches a recording device to the current runtime's haptic service and returns the list both
 * share, which outlives the device.
 */
#include "support/RecordingHaptics.h"

#include "engine/input/HapticService.h"

namespace Testing {

std::shared_ptr<RecordingHaptics::Calls> RecordingHaptics::Attach() {
    auto calls = std::make_shared<Calls>();
    Engine::Runtime::Current().Service<Engine::HapticService>().AttachDevice(
        std::make_unique<RecordingHaptics>(calls));
    return calls;
}

}  // namespace Testing
