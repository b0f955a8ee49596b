#pragma once

namespace Engine {

// Adds the engine's own component types to the registry, so scene files can name them.
void RegisterPlatformTypes();

}  // namespace Engine
