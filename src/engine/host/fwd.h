#pragma once

// The host module: the frame loop of a game, wiring a window or headless screen, input, the
// input script and the runtime, and the registration of every module's types.
//
// This header declares the module's types, for headers that only name them.

namespace Engine {

class Host;

}  // namespace Engine
