#pragma once

namespace Game {

// Adds the puzzle board's component types to the engine's registry, so scene files can name
// them.
void RegisterBoardTypes();

}  // namespace Game
