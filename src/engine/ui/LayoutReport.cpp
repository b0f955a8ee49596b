/*
 * Builds a JSON picture of the UI by walking the object tree of each canvas and can save it to a
 * file. Capture starts one Walker per canvas, bottom canvas first, and Visit descends from the
 * canvas's object, narrowing a clip rectangle at each mask and adding entries to two arrays shared
 * by all canvases. Boxes stay in pixels from the bottom-left while they are cut and hit-tested;
 * TopLeft flips them only as they are written out. Who gets a touch is asked of the EventSystem at
 * the middle of the visible part.
 */
#include "engine/ui/LayoutReport.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIService.h"

namespace Engine {
namespace {

// Screen pixels from the bottom-left.
std::optional<Rect> Intersect(const Rect& a, const Rect& b) {
    // Boxes that merely touch count as apart: spans 0 to 100 and 100 to 200 give x0 = x1 = 100 and
    // so no result. A box without width or height gives none either.
    const float x0 = std::max(a.xMin(), b.xMin());
    const float y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax());
    const float y1 = std::min(a.yMax(), b.yMax());
    if (x1 <= x0 || y1 <= y0) {
        return std::nullopt;
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// The smallest upright box around the four projected corners, so a rotated rectangle is reported
// by its bounding box. Starting from the first corner avoids any made-up initial limits.
Rect ScreenBox(const Canvas& canvas, const std::array<Vector3, 4>& world) {
    Vector2 lo = canvas.WorldToScreenPoint(world[0]);
    Vector2 hi = lo;
    for (const Vector3& corner : world) {
        const Vector2 p = canvas.WorldToScreenPoint(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

// A rectangle of the object's own units on the screen.
Rect ScreenBox(const Canvas& canvas, const Transform& t, const Rect& local) {
    const Vector2 corners[4] = {{local.xMin(), local.yMin()},
                                {local.xMin(), local.yMax()},
                                {local.xMax(), local.yMax()},
                                {local.xMax(), local.yMin()}};
    std::array<Vector3, 4> world;
    for (int i = 0; i < 4; ++i) {
        world[static_cast<std::size_t>(i)] = t.TransformPoint({corners[i].x, corners[i].y, 0.0f});
    }
    return ScreenBox(canvas, world);
}

// The top edge becomes the y value: on a screen 1000 high, a box with y 100 and height 50 has yMax
// 150 and is written with y 850. The result is an array of x, y, width and height.
nlohmann::json TopLeft(const Rect& r) {
    const float h = static_cast<float>(Screen::height());
    return {r.x, h - r.yMax(), r.width, r.height};
}

// Climbs from the object to its root and puts each name in front, so the path reads root first.
std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parentRaw(); t; t = t->parentRaw()) {
        path = t->gameObject().name() + "/" + path;
    }
    return path;
}

// Walks one canvas's tree and projects everything through that canvas. It holds only a reference,
// so the canvas has to outlive it; Capture uses it as a temporary.
class Walker {
public:
    explicit Walker(const Canvas& canvas) : canvas_(canvas) {}

    // Adds the object's own entries, then visits its children. The clip is passed by value, so a
    // mask narrows it for its own subtree and leaves the siblings' clip alone.
    void Visit(const GameObject& object, std::optional<Rect> clip, nlohmann::json& buttons,
               nlohmann::json& texts) {
        // An inactive object ends the descent, as nothing below it can be active in the hierarchy.
        if (!object.activeInHierarchy()) {
            return;
        }
        // A mask cuts its own subtree, itself included.
        if (const Handle<RectMask2D> mask = object.GetComponent<RectMask2D>();
            mask && mask->isActiveAndEnabled()) {
            if (const std::optional<Rect> world = mask->WorldRect()) {
                const Rect box = ScreenBox(canvas_, {Vector3(world->xMin(), world->yMin(), 0.0f),
                                                     Vector3(world->xMin(), world->yMax(), 0.0f),
                                                     Vector3(world->xMax(), world->yMax(), 0.0f),
                                                     Vector3(world->xMax(), world->yMin(), 0.0f)});
                // Nested masks add up: the new clip is what the outer clip and this mask share.
                // When they share nothing, the whole subtree is left out.
                const std::optional<Rect> cut = clip ? Intersect(*clip, box) : box;
                if (!cut) {
                    return;
                }
                clip = cut;
            }
        }
        const Handle<RectTransform> rt = object.GetComponent<RectTransform>();
        if (rt) {
            const Rect box = ScreenBox(canvas_, rt->GetWorldCorners());
            // Without a mask the box is taken as it is, uncut by the screen's edges, so an element
            // partly off the screen can have a rectangle reaching past them.
            std::optional<Rect> seen = clip ? Intersect(*clip, box) : box;
            // A rectangle scaled to nothing (a popup before its entrance) shows nothing and
            // takes no touch.
            if (seen && (seen->width <= 0.0f || seen->height <= 0.0f)) {
                seen.reset();
            }
            const Handle<Button> button = object.GetComponent<Button>();
            // A button that is not interactable is still listed, with that flag in its entry; only
            // an inactive or disabled one is skipped.
            if (seen && button && button->isActiveAndEnabled()) {
                // The touch is tried at the middle of the visible part, since the middle of the
                // full rectangle may lie behind a mask.
                const Handle<Button> taker = ButtonTaking(seen->center());
                buttons.push_back(
                    {{"path", PathOf(object)},
                     {"rect", TopLeft(*seen)},
                     {"interactable", button->interactable},
                     {"touchGoesTo",
                      taker ? nlohmann::json(PathOf(taker->gameObject())) : nlohmann::json()},
                     {"covered", Covered(object, taker, seen->center())}});
            }
            const Handle<Text> text = object.GetComponent<Text>();
            if (seen && text && text->isActiveAndEnabled() && !text->text().empty() &&
                text->drawnColor().a > 0.0f) {
                // The font's size as drawn: its em in screen pixels, through every scale above.
                const float em =
                    ScreenBox(canvas_, object.transform(),
                              Rect(0.0f, 0.0f, 0.0f, static_cast<float>(text->fontSize)))
                        .height;
                nlohmann::json entry = {{"path", PathOf(object)},
                                        {"text", text->text()},
                                        {"rect", TopLeft(*seen)},
                                        {"size", em}};
                if (const std::optional<Rect> ink = text->InkRect(canvas_.scaleFactor())) {
                    const Rect inked = ScreenBox(canvas_, object.transform(), *ink);
                    entry["ink"] = TopLeft(inked);
                    const Handle<GameObject> top =
                        Runtime::Current().Service<EventSystem>().Raycast(inked.center());
                    entry["topmost"] = top ? nlohmann::json(PathOf(*top)) : nlohmann::json();
                    // Under a popup (a button of it takes the touch, with its panel between).
                    entry["covered"] =
                        Covered(object, ButtonTaking(inked.center()), inked.center());
                }
                texts.push_back(std::move(entry));
            }
        }
        // Children come after their parent and in sibling order, so the entries keep the tree's
        // order within a canvas.
        const Transform& t = object.transform();
        for (int i = 0; i < t.childCount(); ++i) {
            Visit(t.GetChildRaw(i)->gameObject(), clip, buttons, texts);
        }
    }

private:
    // Something that is neither the button taking the touch nor part of it lies between that
    // button and this one: a layer over the screen (a popup's mask) covers this one, which
    // another button does not merely overlap.
    static bool Covered(const GameObject& object, const Handle<Button>& taker, Vector2 point) {
        // Nothing can lie between when no button takes the touch, or when the taker is this
        // element or sits inside it.
        if (!taker || Within(taker->gameObject(), object)) {
            return false;
        }
        for (const Handle<GameObject>& hit :
             Runtime::Current().Service<EventSystem>().RaycastAll(point)) {
            // The hits are read from the front backwards, so reaching this element first means no
            // separate layer was met before it.
            if (!hit || Within(*hit, object)) {
                return false;
            }
            // Parts of the taker and the objects around it do not count as a layer. With hits on
            // OkBtn, its parent Panel and then a Mask beside Panel, the first two are passed over
            // and Mask gives true.
            if (!Within(*hit, taker->gameObject()) && !Within(taker->gameObject(), *hit)) {
                return true;
            }
        }
        return false;
    }

    // The object lies in the other's subtree (or is it).
    static bool Within(const GameObject& object, const GameObject& root) {
        // Compares addresses rather than names, as several objects may share a name.
        for (const Transform* t = &object.transform(); t; t = t->parentRaw()) {
            if (&t->gameObject() == &root) {
                return true;
            }
        }
        return false;
    }

    // The button that a touch at the point goes to: the nearest one above what it hits.
    static Handle<Button> ButtonTaking(Vector2 point) {
        const Handle<GameObject> hit = Runtime::Current().Service<EventSystem>().Raycast(point);
        // The hit is often a part of a button, such as its label, so the search climbs from there.
        // Disabled buttons are passed over in favour of one further up; interactable plays no
        // role.
        for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parentRaw()) {
            if (const Handle<Button> b = t->gameObject().GetComponent<Button>();
                b && b->isActiveAndEnabled()) {
                return b;
            }
        }
        return {};
    }

    const Canvas& canvas_;
};

}  // namespace

nlohmann::json LayoutReport::Capture() {
    const Rect safe = Screen::safeArea();
    // Both arrays exist from the start, so a screen without buttons or texts reports an empty
    // array and not null.
    nlohmann::json out = {{"screen", {Screen::width(), Screen::height()}},
                          {"dpi", Screen::dpi()},
                          {"safeArea", TopLeft(safe)},
                          {"buttons", nlohmann::json::array()},
                          {"texts", nlohmann::json::array()}};
    std::vector<Handle<Canvas>> canvases =
        Runtime::Current().Service<UIService>().CanvasesTopFirst();
    // Bottom first, in the order they are drawn.
    std::reverse(canvases.begin(), canvases.end());
    for (const Handle<Canvas>& canvas : canvases) {
        // Each canvas starts without a clip, and its entries are appended behind those of the
        // canvases below it.
        Walker(*canvas).Visit(canvas->gameObject(), std::nullopt, out["buttons"], out["texts"]);
    }
    return out;
}

// Opening comes before Capture, so a path that cannot be opened costs no walk of the UI. An
// existing file is emptied at that point.
bool LayoutReport::Write(const std::string& path, std::string& error) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "the file cannot be made";
        return false;
    }
    file << Capture().dump(1) << "\n";
    // The stream buffers its output, so a failed write may show only once it is flushed; without
    // this the function could report success too early.
    if (!file.flush()) {
        error = "the file cannot be written";
        return false;
    }
    return true;
}

}  // namespace Engine
