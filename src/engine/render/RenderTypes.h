#pragma once

namespace Engine {

// Adds the renderers, sorting groups and cameras to the registry, sprites and render textures
// to the asset formats, and the built-in sprites to the resources.
void RegisterRenderTypes();

}  // namespace Engine
