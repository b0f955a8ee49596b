#pragma once

// The input module: the current touches (from a window, the mouse or an input script), the
// keys pressed, the multi-touch switch, the input script's lines, and the vibration a player
// feels back (the haptic device interface the backend implements).
//
// This header declares the module's types, for headers that only name them.

namespace Engine {

class HapticOutput;
class HapticService;
class Haptics;
class Input;
class InputScript;
class InputService;
struct Touch;
enum class KeyCode;

}  // namespace Engine
