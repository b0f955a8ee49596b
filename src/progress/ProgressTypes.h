#pragma once

namespace Game {

// Adds the player-progress component types to the engine's registry, so scene files can name
// them.
void RegisterProgressTypes();

}  // namespace Game
