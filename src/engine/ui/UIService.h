#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/fwd.h"

namespace Engine {

// The UI's share of each frame: canvases follow the screen and their cameras at the start of
// the frame (before Start and Update read any position) and again after the tweens and
// animators, and scroll views move their content (drag, elastic ends, inertia) and raise their
// value-changed events after everything else has moved, just before the render.
class UIService : public RuntimeService {
public:
    explicit UIService(Runtime& runtime);
    ~UIService() override;

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddScrollRect(ScrollRect& scrollRect);
    void RemoveScrollRect(ScrollRect& scrollRect);

    // The enabled root canvases, the one drawn on top first: overlays over camera canvases,
    // then by sorting order, then the later in the hierarchy over the earlier.
    std::vector<Handle<Canvas>> CanvasesTopFirst() const;

    // Writes a LayoutReport of this frame (after its tweens, animators and scroll views, as it
    // is drawn) to the file; a failure is a logged error.
    void RequestLayoutReport(const std::string& path);

    void RefreshCanvases();
    // The late step of the frame: canvases, then scroll views.
    void LateUpdate();

private:
    Runtime& runtime_;
    int earlyHandler_ = 0;
    int lateHandler_ = 0;
    int reportHandler_ = 0;
    std::vector<std::string> reports_;
    std::vector<Handle<Canvas>> canvases_;
    std::vector<Handle<ScrollRect>> scrollRects_;
};

}  // namespace Engine
