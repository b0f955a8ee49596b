#pragma once

// The backend module: the one place that talks to SDL's window, renderer, mixer and vibration.
// The window and headless screens, the SDL canvas, the software render target, the mixer output,
// the device's vibration and the windowed run's frame clock.
//
// This header declares the module's types, for headers that only name them.

namespace Engine {

class DeviceHaptics;
class FrameClock;
class HeadlessScreen;
struct MixerLibrary;
class MixerOutput;
class SdlCanvas;
class SdlRenderBackend;
class SoftwareTarget;
class WindowScreen;

}  // namespace Engine
