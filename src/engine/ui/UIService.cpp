/*
 * Drives canvases and scroll views through each frame by means of phase handlers registered with
 * the runtime. Canvases and scroll rects are held as handles in two lists, which the frame steps
 * copy before walking. The input phase refreshes the canvases; the animator phase refreshes them
 * again, ticks the scroll views and then writes the layout reports requested so far.
 * CanvasesTopFirst sorts the same canvas list on demand.
 */
#include "engine/ui/UIService.h"

#include <algorithm>
#include <map>

#include "engine/anim/AnimatorService.h"
#include "engine/anim/TweenService.h"
#include "engine/core/Log.h"
#include "engine/input/InputService.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutReport.h"
#include "engine/ui/ScrollRect.h"

namespace Engine {

UIService::UIService(Runtime& runtime) : runtime_(runtime) {
    // Made first, so that their phase handlers run before ours: the touches are polled before
    // the canvases follow the screen, and the tweens and animators have moved everything
    // before the scroll views look.
    runtime_.Service<InputService>();
    runtime_.Service<TweenService>();
    runtime_.Service<AnimatorService>();
    earlyHandler_ = runtime_.AddPhaseHandler(FramePhase::Input, [this] { RefreshCanvases(); });
    lateHandler_ = runtime_.AddPhaseHandler(FramePhase::Animators, [this] { LateUpdate(); });
    // Registered after the late handler in the same phase, so a report describes the layout once
    // the scroll views have moved.
    reportHandler_ = runtime_.AddPhaseHandler(FramePhase::Animators, [this] {
        // The list is taken over before writing, so each request is written once. A moved-from
        // vector has no guaranteed content, hence the explicit clear.
        const std::vector<std::string> paths = std::move(reports_);
        reports_.clear();
        for (const std::string& path : paths) {
            std::string error;
            if (!LayoutReport::Write(path, error)) {
                Log::Error("The layout report " + path + " cannot be written: " + error);
            }
        }
    });
}

UIService::~UIService() {
    // The handlers capture this, so they must be gone before the service is.
    runtime_.RemovePhaseHandler(earlyHandler_);
    runtime_.RemovePhaseHandler(lateHandler_);
    runtime_.RemovePhaseHandler(reportHandler_);
}

void UIService::RequestLayoutReport(const std::string& path) {
    reports_.push_back(path);
}

void UIService::AddCanvas(Canvas& canvas) {
    Handle<Canvas> h(&canvas);
    // Adding a canvas twice keeps one entry, so it is refreshed once per pass.
    if (std::find(canvases_.begin(), canvases_.end(), h) == canvases_.end()) {
        canvases_.push_back(h);
    }
}

void UIService::RemoveCanvas(Canvas& canvas) {
    Handle<Canvas> h(&canvas);
    // Handles whose canvas no longer exists are swept out on the same occasion.
    std::erase_if(canvases_, [&](const Handle<Canvas>& c) { return !c || c == h; });
}

void UIService::AddScrollRect(ScrollRect& scrollRect) {
    Handle<ScrollRect> h(&scrollRect);
    if (std::find(scrollRects_.begin(), scrollRects_.end(), h) == scrollRects_.end()) {
        scrollRects_.push_back(h);
    }
}

void UIService::RemoveScrollRect(ScrollRect& scrollRect) {
    Handle<ScrollRect> h(&scrollRect);
    std::erase_if(scrollRects_, [&](const Handle<ScrollRect>& s) { return !s || s == h; });
}

void UIService::RefreshCanvases() {
    // Walks a copy, so a canvas added or removed during a Refresh cannot invalidate the loop. The
    // handle is tested at its turn, as an earlier Refresh may have ended it.
    const auto snapshot = canvases_;
    for (const Handle<Canvas>& c : snapshot) {
        if (c && c->isActiveAndEnabled()) {
            c->Refresh();
        }
    }
}

void UIService::LateUpdate() {
    // The canvases come first so that the scroll views tick against refreshed ones.
    RefreshCanvases();
    const float dt = static_cast<float>(runtime_.deltaTime());
    const auto snapshot = scrollRects_;
    for (const Handle<ScrollRect>& s : snapshot) {
        if (s && s->isActiveAndEnabled()) {
            s->LateTick(dt);
        }
    }
}

std::vector<Handle<Canvas>> UIService::CanvasesTopFirst() const {
    // Numbers each canvas in the order the hierarchy visit meets it, to settle ties in the sort
    // below.
    std::map<const Canvas*, int> order;
    int index = 0;
    runtime_.world().VisitHierarchy([&](GameObject& o) {
        if (Handle<Canvas> c = o.GetComponent<Canvas>()) {
            order[c.Get()] = index++;
        }
        return true;
    });
    std::vector<Handle<Canvas>> out;
    for (const Handle<Canvas>& c : canvases_) {
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) {
            out.push_back(c);
        }
    }
    std::stable_sort(out.begin(), out.end(), [&](const Handle<Canvas>& a, const Handle<Canvas>& b) {
        const bool ao = a->pass() == Renderer::Pass::Overlay;
        const bool bo = b->pass() == Renderer::Pass::Overlay;
        if (ao != bo) {
            return ao;
        }
        if (a->sortingOrder != b->sortingOrder) {
            return a->sortingOrder > b->sortingOrder;
        }
        // With equal pass and sorting order, a canvas numbered 5 comes before one numbered 2.
        return order[a.Get()] > order[b.Get()];
    });
    return out;
}

}  // namespace Engine
