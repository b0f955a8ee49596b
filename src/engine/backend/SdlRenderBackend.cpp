/*
 * Each call builds a new object that the caller owns; a target draws into the caller's pixels,
 * while a headless screen allocates its own.
 */
#include "engine/backend/SdlRenderBackend.h"

#include "engine/backend/HeadlessScreen.h"
#include "engine/backend/SoftwareTarget.h"

namespace Engine {

std::unique_ptr<ScreenOutput> SdlRenderBackend::CreateHeadlessScreen() {
    return std::make_unique<HeadlessScreen>();
}

std::unique_ptr<RenderTarget> SdlRenderBackend::CreateTarget(std::uint32_t* pixels, int width,
                                                             int height) {
    return std::make_unique<SoftwareTarget>(pixels, width, height);
}

}  // namespace Engine
