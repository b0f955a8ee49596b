#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RetainedLayer.h"
#include "engine/render/fwd.h"
#include "engine/scene/Runtime.h"

namespace Engine {

// The render phase of each frame: cameras with a target texture draw into it (always, in both
// back ends, with the software renderer, so the pixels can be read back), then the screen's
// cameras draw in depth order, then the overlay renderers, and the frame is shown. The screen's
// frame is recorded first: one that draws what the screen shows already is neither drawn nor
// shown again, and one that changed draws its unchanged lead from a retained layer. A run starts
// with the installed back end's headless screen; the host swaps in a window.
class RenderService : public RuntimeService {
public:
    explicit RenderService(Runtime& runtime);
    ~RenderService() override;

    // None goes back to a headless screen.
    void SetScreen(std::unique_ptr<ScreenOutput> screen);

    // Writes the screen of the next render (this frame's, when asked before the render phase)
    // to a PNG file; a failure is a logged error.
    void CaptureScreenshot(const std::string& path);

    // Draws the frame now; the render phase calls it.
    void Render();
    // The renderers and cameras of the last render, in their order.
    const DrawList& drawList() const { return list_; }

private:
    void DrawCamera(const Camera& camera, RenderCanvas& canvas);
    // The screen's frame: a clear, the cameras without a target, the overlay.
    void DrawScreen(RenderCanvas& canvas);
    // Draws the recorded frame on the screen, takes the screenshots and shows it.
    void PresentFrame();
    RenderTarget* TargetOf(const std::shared_ptr<RenderTexture>& texture);

    Runtime& runtime_;
    int handlerId_ = 0;
    std::unique_ptr<ScreenOutput> screen_;
    std::vector<std::string> screenshots_;
    DrawList list_;
    RetainedLayer retained_;
    struct Offscreen {
        std::shared_ptr<RenderTexture> texture;
        std::unique_ptr<RenderTarget> target;
    };
    std::map<const RenderTexture*, Offscreen> offscreen_;
};

}  // namespace Engine
