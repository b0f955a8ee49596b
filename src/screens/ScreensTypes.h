#pragma once

namespace Game {

// Adds the screens' component types to the engine's registry, so scene files can name them.
void RegisterScreensTypes();

}  // namespace Game
