#pragma once

namespace Engine {

// Adds the animator and the UI figure to the registry, and animation clips and controllers
// to the asset formats.
void RegisterAnimTypes();

}  // namespace Engine
