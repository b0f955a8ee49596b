/*
 * Holds the one installed back end for the whole process; Installed returns null until Install is
 * given one.
 */
#include "engine/render/RenderBackend.h"

namespace Engine {
namespace {
std::shared_ptr<RenderBackend>& Slot() {
    // Being local to the function, the slot is constructed on first use, even during static
    // initialisation.
    static std::shared_ptr<RenderBackend> backend;
    return backend;
}
}  // namespace

void RenderBackend::Install(std::shared_ptr<RenderBackend> backend) {
    Slot() = std::move(backend);
}

RenderBackend* RenderBackend::Installed() {
    return Slot().get();
}

}  // namespace Engine
