#pragma once

// The input module: the current touches (from a window, the mouse or an input script), the
// keys pressed, the multi-touch switch, and the input script's lines.
//
// This header declares the module's types, for headers that only name them.

namespace Engine {

class Input;
class InputScript;
class InputService;
struct Touch;
enum class KeyCode;

}  // namespace Engine
