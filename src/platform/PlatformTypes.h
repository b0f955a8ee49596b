#pragma once

namespace Engine {

// Adds the engine's own component types to the registry and its asset kinds (sprites, render
// textures, animation clips and controllers) to the asset formats, so scene files can name them.
void RegisterPlatformTypes();

}  // namespace Engine
