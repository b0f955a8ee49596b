/*
 * Forwards the static calls to the HapticService of whichever runtime is current at the call.
 */
#include "engine/input/Haptics.h"

#include "engine/input/HapticService.h"

namespace Engine {

void Haptics::Vibrate(float seconds, float strength) {
    Runtime::Current().Service<HapticService>().Vibrate(seconds, strength);
}

bool Haptics::HasDevice() {
    return Runtime::Current().Service<HapticService>().hasDevice();
}

}  // namespace Engine
