/*
 * Installs the SDL render backend unless one is already installed, which then stays.
 */
#include "engine/backend/BackendTypes.h"

#include <memory>

#include "engine/backend/SdlRenderBackend.h"

namespace Engine {

void RegisterBackendTypes() {
    if (!RenderBackend::Installed()) {
        RenderBackend::Install(std::make_shared<SdlRenderBackend>());
    }
}

}  // namespace Engine
