#pragma once

namespace Engine {

// Installs SDL as the render service's back end.
void RegisterBackendTypes();

}  // namespace Engine
