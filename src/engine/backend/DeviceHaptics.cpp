/*
 * Finds one device that can vibrate and sends each pulse to it. Outside the browser, Open prefers
 * a haptic device and turns to game controllers only when none can rumble. A stored handle also
 * stands for one initialised SDL subsystem, which the destructor gives back.
 */
#include "engine/backend/DeviceHaptics.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// A page whose browser has no vibration (iOS Safari, most desktops) has no navigator.vibrate.
EM_JS(int, facets_can_vibrate, (), {
    return (typeof navigator != "undefined" && typeof navigator.vibrate == "function") ? 1 : 0;
});
EM_JS(void, facets_vibrate, (int milliseconds), { navigator.vibrate(milliseconds); });
#endif

namespace Engine {

std::unique_ptr<HapticOutput> DeviceHaptics::Open() {
    std::unique_ptr<DeviceHaptics> device(new DeviceHaptics());
#ifdef __EMSCRIPTEN__
    if (!facets_can_vibrate()) {
        return nullptr;
    }
    return device;
#else
    // SDL counts subsystem initialisations, so each success needs one matching quit: here when no
    // device fits, otherwise in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
        for (int i = 0; i < SDL_NumHaptics() && !device->haptic_; ++i) {
            SDL_Haptic* haptic = SDL_HapticOpen(i);
            if (haptic && SDL_HapticRumbleSupported(haptic) == SDL_TRUE &&
                SDL_HapticRumbleInit(haptic) == 0) {
                device->haptic_ = haptic;
            } else if (haptic) {
                SDL_HapticClose(haptic);
            }
        }
        if (!device->haptic_) {
            SDL_QuitSubSystem(SDL_INIT_HAPTIC);
        }
    }
    if (!device->haptic_ && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        for (int i = 0; i < SDL_NumJoysticks() && !device->controller_; ++i) {
            // Joysticks that SDL has no controller mapping for are skipped, since only the
            // controller interface is used for rumble here.
            SDL_GameController* pad = SDL_IsGameController(i) ? SDL_GameControllerOpen(i) : nullptr;
            if (pad && SDL_GameControllerHasRumble(pad) == SDL_TRUE) {
                device->controller_ = pad;
            } else if (pad) {
                SDL_GameControllerClose(pad);
            }
        }
        if (!device->controller_) {
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        }
    }
    if (!device->haptic_ && !device->controller_) {
        Log::Info("Nothing here vibrates; the game gives no vibration");
        return nullptr;
    }
    return device;
#endif
}

DeviceHaptics::~DeviceHaptics() {
    if (haptic_) {
        // The device is closed before its subsystem is given up, as the handle belongs to that
        // subsystem.
        SDL_HapticClose(haptic_);
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
    if (controller_) {
        SDL_GameControllerClose(controller_);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void DeviceHaptics::Vibrate(float strength, int milliseconds) {
#ifdef __EMSCRIPTEN__
    // The browser's vibration has no strength.
    static_cast<void>(strength);
    facets_vibrate(milliseconds);
#else
    if (haptic_) {
        SDL_HapticRumblePlay(haptic_, strength, static_cast<Uint32>(milliseconds));
    } else if (controller_) {
        // Scales 0..1 to SDL's 16-bit range: 0.5 gives 32767 and 1 gives 65535. Clamping first
        // keeps the conversion within Uint16. Both motors get the same level.
        const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
        SDL_GameControllerRumble(controller_, level, level, static_cast<Uint32>(milliseconds));
    }
#endif
}

}  // namespace Engine
