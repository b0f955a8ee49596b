#pragma once

namespace TOOLS {

// Adds the framework's component types to the engine's registry, so scene files can name them.
void RegisterFrameworkTypes();

}  // namespace TOOLS
