#pragma once

namespace Engine {

// Registers every engine module's component types and asset kinds, so that scene files can
// name them and bundles and resources can decode them, and installs the drawing back end.
void RegisterEngineTypes();

}  // namespace Engine
