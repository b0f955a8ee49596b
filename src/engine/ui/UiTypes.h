#pragma once

namespace Engine {

// Adds the UI toolkit's components to the registry and fonts to the asset formats.
void RegisterUiTypes();

}  // namespace Engine
