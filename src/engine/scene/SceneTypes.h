#pragma once

namespace Engine {

// Adds the scene module's component types (the transform) to the registry.
void RegisterSceneTypes();

}  // namespace Engine
