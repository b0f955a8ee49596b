/*
 * Turns each frame's touches into pointer events for UI components, and finds objects to tap by
 * name. Process runs in the input phase: a touch that begins is raycast once, its press and drag
 * handlers are stored in a Pointer record, and later phases of that finger go to those handlers
 * until the record is erased at the end. Raycast walks the canvases top first, and FindHandler
 * climbs from the hit object to a component that takes the event. FindTapTarget uses the same
 * Raycast, so a name resolves only to what a real touch would reach.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/input/InputService.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIService.h"

namespace Engine {
namespace {

// PointerHandler is a separate base beside Component, so this is a cross-cast that needs the
// run-time type. An empty handle or a component that handles no pointers gives null, which callers
// test before each event.
PointerHandler* AsHandler(const Handle<Component>& c) {
    return c ? dynamic_cast<PointerHandler*>(c.Get()) : nullptr;
}

// Every raycast target under the point in hierarchy order, inside every mask around it.
void RaycastObject(const GameObject& object, Vector3 world, std::vector<const GameObject*>& hits) {
    if (!object.activeInHierarchy()) {
        return;
    }
    // Masks are checked before any graphic, because a mask cuts off its own object's graphics and
    // the whole subtree, whatever the order of the components. A mask without a layout rectangle
    // cuts nothing.
    for (const auto& component : object.components()) {
        const auto* mask = dynamic_cast<const RectMask2D*>(component.get());
        if (mask && mask->isActiveAndEnabled()) {
            const Handle<RectTransform> rt = mask->GetComponent<RectTransform>();
            if (rt && !rt->ContainsWorldPoint(world)) {
                return;
            }
        }
    }
    for (const auto& component : object.components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (graphic && graphic->raycastTarget && graphic->isActiveAndEnabled()) {
            const Handle<RectTransform> rt = graphic->rectTransform();
            if (rt && rt->ContainsWorldPoint(world)) {
                hits.push_back(&object);
                // One hit per object is enough; a second graphic on it would list the object twice
                // in RaycastAll.
                break;
            }
        }
    }
    // Children follow their parent and later siblings follow earlier ones, so the hits come out in
    // drawing order and the last one is the top-most.
    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        RaycastObject(t.GetChildRaw(i)->gameObject(), world, hits);
    }
}

// The names of a tap's path, top first; none when a part is empty.
std::vector<std::string> PathParts(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t slash = path.find('/', from);
        parts.push_back(
            path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
        // Catches an empty name, a leading or trailing slash and a doubled one: "A/B" gives A and
        // B, while "A/" and "A//B" give no parts at all.
        if (parts.back().empty()) {
            return {};
        }
        if (slash == std::string::npos) {
            return parts;
        }
        from = slash + 1;
    }
}

// The object bears the path's last name and lies under objects bearing the earlier ones, in
// that order from the top, at any depth.
bool MatchesPath(const GameObject& object, const std::vector<std::string>& parts) {
    // The parts must not be empty here, since back() needs an element; FindTapTarget tests that
    // first.
    if (object.name() != parts.back()) {
        return false;
    }
    // Climbs from the object and matches the names from last to first, skipping ancestors in
    // between. For "A/B/C" on a C under X under B under A, unmatched starts at 2, X leaves it, B
    // makes it 1 and A makes it 0. Taking the nearest match is enough, as it leaves the most
    // ancestors for the remaining names.
    std::size_t unmatched = parts.size() - 1;
    for (const Transform* t = object.transform().parentRaw(); t && unmatched > 0;
         t = t->parentRaw()) {
        if (t->gameObject().name() == parts[unmatched - 1]) {
            --unmatched;
        }
    }
    return unmatched == 0;
}

std::string HierarchyPath(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parentRaw(); t; t = t->parentRaw()) {
        path = t->gameObject().name() + "/" + path;
    }
    return path;
}

}  // namespace

float EventSystem::DragThreshold() {
    return Screen::DpToPixels(8.0f);
}

EventSystem::EventSystem(Runtime& runtime) : runtime_(runtime) {
    // The touches are polled and the canvases placed before the routing runs.
    runtime_.Service<UIService>();
    handlerId_ = runtime_.AddPhaseHandler(FramePhase::Input, [this] { Process(); });
}

EventSystem::~EventSystem() {
    // The phase handler captures this object, so it must be gone before the object is.
    runtime_.RemovePhaseHandler(handlerId_);
}

Handle<GameObject> EventSystem::Raycast(Vector2 screen) const {
    // Within a canvas the one drawn last is on top.
    std::vector<const GameObject*> hits;
    // The first canvas with a hit decides, and canvases below it are not searched. The point is
    // converted for each canvas, because each may lie in a different plane.
    for (const Handle<Canvas>& canvas : runtime_.Service<UIService>().CanvasesTopFirst()) {
        RaycastObject(canvas->gameObject(), canvas->ScreenToWorldPoint(screen), hits);
        if (!hits.empty()) {
            return Handle<GameObject>(const_cast<GameObject*>(hits.back()));
        }
    }
    return {};
}

std::vector<Handle<GameObject>> EventSystem::RaycastAll(Vector2 screen) const {
    std::vector<Handle<GameObject>> all;
    std::vector<const GameObject*> hits;
    for (const Handle<Canvas>& canvas : runtime_.Service<UIService>().CanvasesTopFirst()) {
        hits.clear();
        RaycastObject(canvas->gameObject(), canvas->ScreenToWorldPoint(screen), hits);
        // Hits are in drawing order, so reading them backwards puts the top-most first within each
        // canvas.
        for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
            all.emplace_back(const_cast<GameObject*>(*it));
        }
    }
    return all;
}

Handle<Component> EventSystem::FindHandler(const Handle<GameObject>& from, bool press) {
    if (!from) {
        return {};
    }
    // Starts at the object itself and climbs to the root, passing over disabled handlers and those
    // that refuse this kind of event. Press and drag are looked up separately, so a button inside
    // a draggable list can give the button for one and the list for the other.
    for (const Transform* t = &from->transform(); t; t = t->parentRaw()) {
        for (const auto& component : t->gameObject().components()) {
            auto* handler = dynamic_cast<PointerHandler*>(component.get());
            if (handler && component->isActiveAndEnabled() &&
                (press ? handler->handlesPress() : handler->handlesDrag())) {
                return Handle<Component>(component.get());
            }
        }
    }
    return {};
}

// The pointer leads into the vector and holds only until a record is added or erased.
EventSystem::Pointer* EventSystem::Find(int fingerId) {
    for (Pointer& p : pointers_) {
        if (p.data.fingerId == fingerId) {
            return &p;
        }
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUI(int fingerId) const {
    // The answer was fixed when the touch began, so sliding off the UI does not change it. Once
    // the touch has ended the record is gone and the answer is false.
    for (const Pointer& p : pointers_) {
        if (p.data.fingerId == fingerId) {
            return p.overUI;
        }
    }
    return false;
}

void EventSystem::Process() {
    const std::vector<Touch> touches = runtime_.Service<InputService>().touches();
    for (const Touch& touch : touches) {
        if (touch.phase == TouchPhase::Began) {
            // A finger id may begin again while an old record is still held. Dropping that record
            // keeps one per finger, which Find relies on.
            std::erase_if(pointers_,
                          [&](const Pointer& p) { return p.data.fingerId == touch.fingerId; });
            Pointer p;
            p.data.fingerId = touch.fingerId;
            p.data.position = touch.position;
            p.data.pressPosition = touch.position;
            const Handle<GameObject> hit = Raycast(touch.position);
            p.overUI = static_cast<bool>(hit);
            p.press = FindHandler(hit, true);
            p.drag = FindHandler(hit, false);
            // The record is stored, and its click flags set, before the handlers run, so that code
            // they call already sees this finger through IsPointerOverUI. The handlers get the
            // local copy's data, not a reference into the vector.
            pointers_.push_back(p);
            if (PointerHandler* h = AsHandler(p.press)) {
                pointers_.back().eligibleForClick = true;
                pointers_.back().inside = true;
                h->OnPointerDown(p.data);
            }
            if (PointerHandler* h = AsHandler(p.drag)) {
                h->OnInitializePotentialDrag(p.data);
            }
            continue;
        }
        Pointer* found = Find(touch.fingerId);
        if (!found) {
            // A finger whose beginning was not seen has no handlers to send to.
            continue;
        }
        Pointer& p = *found;
        // The delta needs the previous position, so it is taken before the position is
        // overwritten.
        p.data.delta = touch.position - p.data.position;
        p.data.position = touch.position;
        // This copy outlives the record, which is erased before the last events go out.
        const PointerEventData data = p.data;
        // True only in the one update that crosses the threshold; pastSlop then stays set, so
        // moving back does not make the touch a click again. With a threshold of 24 pixels, a
        // distance of 24 is still a tap and 25 is a drag.
        const bool leftSlop =
            !p.pastSlop &&
            Vector2::Distance(touch.position, p.data.pressPosition) > DragThreshold();
        if (leftSlop) {
            p.pastSlop = true;
            p.eligibleForClick = false;
        }
        if (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary) {
            if (leftSlop) {
                if (p.drag) {
                    p.dragging = true;
                    if (PointerHandler* h = AsHandler(p.drag)) {
                        h->OnBeginDrag(data);
                    }
                }
                // A drag is no click: the press goes now, also when nothing takes the drag.
                if (p.press && !(p.press == p.drag)) {
                    if (PointerHandler* h = AsHandler(p.press)) {
                        h->OnPointerUp(data);
                    }
                    // Clearing the press prevents a second OnPointerUp, and any click, at release.
                    // A component that is both press and drag handler keeps its press and hears
                    // the up when the finger lifts.
                    p.press = nullptr;
                }
            }
            // The update that begins the drag also sends OnDrag when the touch moved, so the
            // distance covered in it is not lost.
            if (p.dragging && touch.phase == TouchPhase::Moved) {
                if (PointerHandler* h = AsHandler(p.drag)) {
                    h->OnDrag(data);
                }
            }
            if (p.press && touch.phase == TouchPhase::Moved) {
                // Compares the handlers found, not the objects hit, so moving from a button's
                // label to its background still counts as inside.
                const bool inside = FindHandler(Raycast(touch.position), true) == p.press;
                if (inside != p.inside) {
                    p.inside = inside;
                    if (PointerHandler* h = AsHandler(p.press)) {
                        inside ? h->OnPointerEnter(data) : h->OnPointerExit(data);
                    }
                }
            }
            continue;
        }
        // Ended or cancelled: the pointer goes after its last events.
        const Pointer last = p;
        std::erase_if(pointers_,
                      [&](const Pointer& q) { return q.data.fingerId == touch.fingerId; });
        if (PointerHandler* h = AsHandler(last.press)) {
            h->OnPointerUp(data);
            // Up comes before click, and the raycast runs after the up handler, so it sees the UI
            // as that handler left it. A cancelled touch gets the up but no click.
            if (touch.phase == TouchPhase::Ended && last.eligibleForClick &&
                FindHandler(Raycast(touch.position), true) == last.press) {
                h->OnPointerClick(data);
            }
        }
        // A cancelled drag ends this way too, so each begun drag handler that still exists gets
        // its end event.
        if (last.dragging) {
            if (PointerHandler* h = AsHandler(last.drag)) {
                h->OnEndDrag(data);
            }
        }
    }
}

std::optional<Vector2> EventSystem::ScreenCentreOf(const GameObject& object) {
    if (const Handle<RectTransform> rt = object.GetComponent<RectTransform>()) {
        if (const Handle<Canvas> canvas = Canvas::Of(object)) {
            return canvas->WorldToScreenPoint(rt->WorldCenter());
        }
    }
    // Also reached by an object with a layout rectangle but no canvas, which is then treated as
    // part of the game world.
    Vector3 world = object.transform().position();
    if (const Handle<Renderer> renderer = object.GetComponent<Renderer>()) {
        world = renderer->bounds().center;
    }
    if (const Handle<Camera> camera = Camera::main()) {
        return camera->WorldToScreenPoint(world).xy();
    }
    return std::nullopt;
}

TapTarget EventSystem::FindTapTarget(const std::string& nameOrPath) const {
    TapTarget out;
    const std::string quoted = "'" + nameOrPath + "'";
    const std::vector<std::string> parts = PathParts(nameOrPath);
    std::vector<Handle<GameObject>> named;
    if (!parts.empty()) {
        runtime_.world().VisitHierarchy([&](GameObject& object) {
            if (object.activeInHierarchy() && MatchesPath(object, parts)) {
                named.emplace_back(&object);
            }
            return true;
        });
    }
    if (named.empty()) {
        out.problem = TapTarget::Problem::Missing;
        out.description = "nothing to tap: no active object named " + quoted + " on the screen";
        return out;
    }
    std::vector<TapTarget> receiving;
    // Keeps the reason of the last candidate rejected, for the message when none is left.
    std::string hidden;
    for (const Handle<GameObject>& object : named) {
        const std::optional<Vector2> at = ScreenCentreOf(*object);
        if (!at) {
            hidden = "no camera shows it";
            continue;
        }
        // The right and top edges are outside: on a screen 720 pixels wide, x = 719.5 can be
        // tapped and x = 720 cannot.
        if (at->x < 0.0f || at->y < 0.0f || at->x >= static_cast<float>(Screen::width()) ||
            at->y >= static_cast<float>(Screen::height())) {
            hidden = "its centre is off the screen";
            continue;
        }
        // A UI element receives the touch when the raycast there hits it or its content; an
        // object of the game world when the touch reaches the game, past every UI element.
        const Handle<GameObject> hit = Raycast(*at);
        const bool ui = object->GetComponent<RectTransform>() && Canvas::Of(*object);
        const bool receives = ui ? hit && hit->transform().IsChildOf(object->transform()) : !hit;
        if (receives) {
            TapTarget found;
            found.object = object;
            found.position = *at;
            receiving.push_back(found);
        } else {
            hidden = hit ? "a touch at its centre reaches '" + HierarchyPath(*hit) + "' instead"
                         : "a touch at its centre reaches no UI element";
        }
    }
    // Covered objects have dropped out by now, so of three objects with the same name, two of them
    // under a popup, the third is chosen without a path.
    if (receiving.size() == 1) {
        return receiving.front();
    }
    if (receiving.empty()) {
        out.problem = TapTarget::Problem::Hidden;
        out.description = "nothing to tap: " + quoted + " is hidden: " + hidden;
        return out;
    }
    out.problem = TapTarget::Problem::Ambiguous;
    out.description = "nothing to tap: " + quoted +
                      " is ambiguous: " + std::to_string(receiving.size()) +
                      " objects of that name would receive it";
    // Lists full paths from the root, which the caller can shorten to a path that tells the
    // objects apart.
    for (std::size_t i = 0; i < receiving.size(); ++i) {
        out.description += (i == 0 ? " (" : ", ") + HierarchyPath(*receiving[i].object);
    }
    out.description += "); name one by a path";
    return out;
}

}  // namespace Engine
