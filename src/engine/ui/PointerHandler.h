#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

// What a UI component does with the touches routed to it. A touch that begins on a UI element
// goes to the nearest press handler and the nearest drag handler on that element or above it:
// the press handler hears down, up and (released on it again, without a drag) click; the drag
// handler hears the drag once the finger has moved far enough. When a drag begins and the two
// differ, the press is let go without a click.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual bool handlesPress() const { return false; }
    virtual bool handlesDrag() const { return false; }

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    // The pressed finger left or came back over the element.
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}

    // A touch began where a drag may follow.
    virtual void OnInitializePotentialDrag(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace Engine
