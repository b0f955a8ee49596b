#pragma once

namespace Game {

// Adds the screens' component types to the engine's registry, so scene files can name them.
void RegisterScreensTypes();

// Every component type the game's scenes and templates name, from the engine's up to the
// screens'; what the executable and whole-game tests register.
void RegisterGameTypes();

}  // namespace Game
