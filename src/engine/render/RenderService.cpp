/*
 * Runs a render phase handler that draws one frame. Render rebuilds the draw list, draws cameras
 * with a target texture into memory, then records the screen's cameras and overlay through
 * DrawScreen. PresentFrame replays that recording onto the screen's canvas, or is skipped when the
 * picture has not changed. The retained layer carries the last drawn frame from one Render to the
 * next, so changes of screen and failed frames must reset it. Offscreen targets are kept by
 * texture and swept at the end of Render.
 */
#include "engine/render/RenderService.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderCanvas.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenOutput.h"

namespace Engine {

namespace {
std::unique_ptr<ScreenOutput> HeadlessScreen() {
    RenderBackend* backend = RenderBackend::Installed();
    return backend ? backend->CreateHeadlessScreen() : nullptr;
}
}  // namespace

RenderService::RenderService(Runtime& runtime) : runtime_(runtime), screen_(HeadlessScreen()) {
    handlerId_ = runtime_.AddPhaseHandler(FramePhase::Render, [this] { Render(); });
}

RenderService::~RenderService() {
    // The handler captured this, so it must be gone before the members it uses are destroyed.
    runtime_.RemovePhaseHandler(handlerId_);
}

void RenderService::SetScreen(std::unique_ptr<ScreenOutput> screen) {
    screen_ = screen ? std::move(screen) : HeadlessScreen();
    // The remembered frame and canvas belong to the old screen; without this, an equal recording
    // would count as already shown and the new screen would get no picture.
    retained_.Forget();
}

void RenderService::CaptureScreenshot(const std::string& path) {
    screenshots_.push_back(path);
}

// Finds the target by the texture's address and makes it on first use. The entry shares ownership
// of the texture, so the pixels the target draws into stay alive and the address cannot be reused
// while the entry exists.
RenderTarget* RenderService::TargetOf(const std::shared_ptr<RenderTexture>& texture) {
    Offscreen& entry = offscreen_[texture.get()];
    if (!entry.target) {
        RenderBackend* backend = RenderBackend::Installed();
        if (!backend) {
            return nullptr;
        }
        entry.texture = texture;
        entry.target =
            backend->CreateTarget(texture->pixels().data(), texture->width(), texture->height());
    }
    return entry.target && entry.target->canvas() ? entry.target.get() : nullptr;
}

void RenderService::DrawCamera(const Camera& camera, RenderCanvas& canvas) {
    canvas.BeginCameraPass(camera);
    // With other clear flags the camera draws over what earlier cameras left on the canvas.
    if (camera.clearFlags == Camera::ClearFlags::SolidColor) {
        canvas.Clear(camera.backgroundColor);
    }
    for (const Renderer* renderer : list_.worldRenderers()) {
        if (renderer->IsVisibleTo(camera)) {
            renderer->Draw(canvas);
        }
    }
}

void RenderService::DrawScreen(RenderCanvas& canvas) {
    canvas.BeginOverlayPass();
    // The retained layer depends on a frame that starts by covering the whole canvas.
    canvas.Clear(Color::Black());
    for (const Camera* camera : list_.cameras()) {
        if (!camera->targetTexture) {
            DrawCamera(*camera, canvas);
        }
    }
    // The cameras switched the canvas to their own passes, so the overlay pass has to be begun
    // again.
    canvas.BeginOverlayPass();
    for (const Renderer* renderer : list_.overlayRenderers()) {
        renderer->Draw(canvas);
    }
}

void RenderService::PresentFrame() {
    RenderCanvas* canvas = screen_ ? screen_->BeginFrame() : nullptr;
    if (!canvas) {
        retained_.Forget();
        for (const std::string& path : screenshots_) {
            Log::Error("The screenshot " + path + " cannot be written: no screen to draw on");
        }
        return;
    }
    retained_.Draw(*canvas);
    for (const std::string& path : screenshots_) {
        std::string error;
        if (!screen_->SavePng(path, error)) {
            Log::Error("The screenshot " + path + " cannot be written: " + error);
        }
    }
    screen_->Present();
    canvas->ReleaseUnusedTextures();
}

void RenderService::Render() {
    list_.Build(runtime_.world());

    for (const Camera* camera : list_.cameras()) {
        if (camera->targetTexture) {
            if (RenderTarget* target = TargetOf(camera->targetTexture)) {
                DrawCamera(*camera, *target->canvas());
                target->Flush();
            }
        }
    }

    const bool screenshotWanted = !screenshots_.empty();
    // Without a screen, a pending screenshot still enters here, so that PresentFrame logs an error
    // for its path.
    if (screen_ ? screen_->NeedsFrame(screenshotWanted) : screenshotWanted) {
        RecordedFrame& frame = retained_.Record(Screen::width(), Screen::height());
        DrawScreen(frame);
        // A frame like the one on the screen is not drawn again unless a screenshot wants it.
        const bool shown =
            !screenshotWanted && screen_ && screen_->ShowsLastFrame() && retained_.Unchanged();
        // Skipping PresentFrame leaves the recordings unswapped: the next one overwrites this one
        // and is compared with the same drawn frame.
        if (!shown) {
            PresentFrame();
        }
    }
    // Emptied even after a failure, so a failed screenshot is not tried again next frame.
    screenshots_.clear();

    for (auto it = offscreen_.begin(); it != offscreen_.end();) {
        // A count of 1 means that the map holds the last reference. Erasing destroys the target
        // before the texture, as members go in reverse order.
        if (it->second.texture.use_count() == 1) {
            it = offscreen_.erase(it);
        } else {
            if (it->second.target && it->second.target->canvas()) {
                it->second.target->canvas()->ReleaseUnusedTextures();
            }
            ++it;
        }
    }
}

}  // namespace Engine
