/*
 * Draws each frame in the runtime's render phase. Render rebuilds the draw list from the world,
 * draws the cameras that have a target texture, then the screen with its overlay and any requested
 * screenshots, and last frees offscreen targets nobody else uses. The screen is replaceable and
 * falls back to a HeadlessScreen.
 */
#include "platform/RenderService.h"

#include "platform/Camera.h"
#include "platform/HeadlessScreen.h"
#include "platform/Log.h"
#include "platform/RenderTexture.h"
#include "platform/Renderer.h"
#include "platform/SdlCanvas.h"
#include "platform/SoftwareTarget.h"

namespace Engine {

RenderService::RenderService(Runtime& runtime)
    : runtime_(runtime), screen_(std::make_unique<HeadlessScreen>()) {
    handlerId_ = runtime_.AddPhaseHandler(FramePhase::Render, [this] { Render(); });
}

RenderService::~RenderService() {
    // The handler captures this, so it must be removed before the service is gone.
    runtime_.RemovePhaseHandler(handlerId_);
}

void RenderService::SetScreen(std::unique_ptr<ScreenOutput> screen) {
    screen_ = screen ? std::move(screen) : std::make_unique<HeadlessScreen>();
}

void RenderService::CaptureScreenshot(const std::string& path) {
    screenshots_.push_back(path);
}

SoftwareTarget* RenderService::TargetOf(const std::shared_ptr<RenderTexture>& texture) {
    // The map is keyed by address, and the entry also holds the texture itself. That keeps alive
    // the pixels the SoftwareTarget draws into, and stops a new texture from taking the same
    // address while the entry exists.
    Offscreen& entry = offscreen_[texture.get()];
    if (!entry.target) {
        entry.texture = texture;
        entry.target = std::make_unique<SoftwareTarget>(texture->pixels().data(), texture->width(),
                                                        texture->height());
    }
    return entry.target->ok() ? entry.target.get() : nullptr;
}

void RenderService::DrawCamera(const Camera& camera, SdlCanvas& canvas) {
    canvas.BeginCameraPass(camera);
    // With any other clear flag, what earlier cameras drew stays underneath.
    if (camera.clearFlags == Camera::ClearFlags::SolidColor) {
        canvas.Clear(camera.backgroundColor);
    }
    for (const Renderer* renderer : list_.worldRenderers()) {
        if (renderer->IsVisibleTo(camera)) {
            renderer->Draw(canvas);
        }
    }
}

void RenderService::Render() {
    list_.Build(runtime_.world());

    // Offscreen cameras go first, so that whatever shows their textures on the screen below gets
    // this frame's picture.
    for (const Camera* camera : list_.cameras()) {
        if (camera->targetTexture) {
            if (SoftwareTarget* target = TargetOf(camera->targetTexture)) {
                DrawCamera(*camera, target->canvas());
                target->Flush();
            }
        }
    }

    const bool screenshotWanted = !screenshots_.empty();
    if (screen_->NeedsFrame(screenshotWanted)) {
        if (SdlCanvas* canvas = screen_->BeginFrame()) {
            canvas->BeginOverlayPass();
            // The canvas may still hold the last frame, as the headless one does; without this it
            // would show wherever no camera clears.
            canvas->Clear(Color::Black());
            for (const Camera* camera : list_.cameras()) {
                if (!camera->targetTexture) {
                    DrawCamera(*camera, *canvas);
                }
            }
            // Overlay renderers are drawn after all cameras, so they end up on top and are not
            // tested against a culling mask.
            canvas->BeginOverlayPass();
            for (const Renderer* renderer : list_.overlayRenderers()) {
                renderer->Draw(*canvas);
            }
            for (const std::string& path : screenshots_) {
                std::string error;
                if (!screen_->SavePng(path, error)) {
                    Log::Error("The screenshot " + path + " cannot be written: " + error);
                }
            }
            screen_->Present();
            canvas->ReleaseUnusedTextures();
        } else {
            for (const std::string& path : screenshots_) {
                Log::Error("The screenshot " + path + " cannot be written: no screen to draw on");
            }
        }
    }
    // Emptied whether or not the files were written, so a failed screenshot is not tried again
    // every frame.
    screenshots_.clear();

    for (auto it = offscreen_.begin(); it != offscreen_.end();) {
        // A count of 1 means that only this map still holds the texture, so nobody can show it or
        // draw to it through a camera any more.
        if (it->second.texture.use_count() == 1) {
            it = offscreen_.erase(it);
        } else {
            if (it->second.target && it->second.target->ok()) {
                it->second.target->canvas().ReleaseUnusedTextures();
            }
            ++it;
        }
    }
}

}  // namespace Engine
