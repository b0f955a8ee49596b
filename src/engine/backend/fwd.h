#pragma once

// The backend module: the one place that talks to SDL's window, renderer and mixer. The window
// and headless screens, the SDL canvas, the software render target, the mixer output and the
// windowed run's frame clock.
//
// This header declares the module's types, for headers that only name them.

namespace Engine {

class FrameClock;
class HeadlessScreen;
struct MixerLibrary;
class MixerOutput;
class SdlCanvas;
class SdlRenderBackend;
class SoftwareTarget;
class WindowScreen;

}  // namespace Engine
