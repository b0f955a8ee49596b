#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/fwd.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/TapTarget.h"
#include "engine/ui/fwd.h"

namespace Engine {

// Routes the touches of each frame to the UI. A touch that begins on a UI element (the
// top-most raycast-target graphic under the finger: canvases in draw order, top first, and
// within a canvas the one drawn last) goes to that element alone; nothing below it on any
// canvas gets it. Its nearest press handler hears down and up, and click when the finger is
// lifted over it again. Once the finger has moved farther than DragThreshold() from where it
// went down, the touch is a drag and no longer a click for any element: the press is let go
// without a click, even when the element moved along under the finger (a page being swiped),
// and the nearest drag handler takes over. The raw touches stay visible to game code through
// Input all the same, so game code that reads them (a pager) still sees the swipe.
class EventSystem : public RuntimeService {
public:
    // Touch slop: 8 dp, a few millimetres on any screen, in screen pixels.
    static float DragThreshold();

    explicit EventSystem(Runtime& runtime);
    ~EventSystem() override;

    // The top-most raycast target under the screen point, or none.
    Handle<GameObject> Raycast(Vector2 screen) const;
    // Every raycast target under the screen point, the top-most first.
    std::vector<Handle<GameObject>> RaycastAll(Vector2 screen) const;
    // True while the finger's touch is one that began on a UI element.
    bool IsPointerOverUI(int fingerId) const;
    // The screen point at the centre of the object: its layout rectangle's centre, else the
    // centre of its renderer's bounds, else its position, seen through its canvas or the main
    // camera. None when no camera shows it.
    static std::optional<Vector2> ScreenCentreOf(const GameObject& object);
    // The target of a tap by name, as input scripts give it: a name, or a path of names
    // ("DailySignInForm/CloseBtn": a CloseBtn somewhere under a DailySignInForm). The target is
    // the one active object of that name that would receive a touch at its centre: a UI
    // element that the top-most raycast there hits (itself or a child), or an object of the
    // game world with no UI element over its centre. Objects covered by others (a popup, an
    // advert) are not candidates; two or more that would receive it are an ambiguity, reported
    // and not resolved by a guess.
    TapTarget FindTapTarget(const std::string& nameOrPath) const;

    // Hands this frame's touches to the UI; the input phase calls it.
    void Process();

private:
    struct Pointer {
        PointerEventData data;
        Handle<Component> press;
        Handle<Component> drag;
        bool dragging = false;
        // The finger has gone farther than the drag threshold from where it went down.
        bool pastSlop = false;
        bool eligibleForClick = false;
        bool inside = false;
        bool overUI = false;
    };

    static Handle<Component> FindHandler(const Handle<GameObject>& from, bool press);
    Pointer* Find(int fingerId);

    Runtime& runtime_;
    int handlerId_ = 0;
    std::vector<Pointer> pointers_;
};

}  // namespace Engine
