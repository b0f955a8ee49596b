#pragma once

namespace Engine {

// Adds the colliders to the registry.
void RegisterPhysicsTypes();

}  // namespace Engine
