/*
 * Keeps a root canvas matched to its screen or camera and draws the graphics below it. Refresh
 * derives scale, position and size from the render camera and the scaler, and the hooks call it
 * whenever one of these may have changed. Draw then walks the subtree depth first, handing each
 * graphic to one batch together with the clip gathered from the masks above it. A nested canvas
 * returns early from both, and its graphics are reached by the outer canvas's walk.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawBatch.h"
#include "engine/ui/UIService.h"

namespace Engine {

ENGINE_DEFINE_COMPONENT(Canvas)

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance);
}

void Canvas::Awake() {
    rect_ = GetComponent<RectTransform>();
    if (!rect_) {
        rect_ = gameObject().AddComponent<RectTransform>();
    }
    // The routing of touches comes with the first canvas of the run.
    Runtime::Current().Service<EventSystem>();
    Refresh();
}

void Canvas::OnEnable() {
    Runtime::Current().Service<UIService>().AddCanvas(*this);
    Refresh();
}

void Canvas::OnDisable() {
    // Only looks for the service: when there is none, there is no list to leave.
    if (UIService* service = Runtime::Current().FindService<UIService>()) {
        service->RemoveCanvas(*this);
    }
}

void Canvas::OnTransformParentChanged() {
    Refresh();
}

void Canvas::OnScreenResized() {
    // At once, so that what follows the canvas in this round (adapters, safe areas, fitters)
    // finds it at its new size.
    Refresh();
}

bool Canvas::isRootCanvas() const {
    // Whether the outer canvas is enabled is not asked, so a disabled one still keeps this canvas
    // from being a root.
    for (const Transform* t = transform().parentRaw(); t; t = t->parentRaw()) {
        if (t->gameObject().GetComponent<Canvas>()) {
            return false;
        }
    }
    return true;
}

Handle<Canvas> Canvas::Of(const GameObject& object) {
    Handle<Canvas> found;
    for (const Transform* t = &object.transform(); t; t = t->parentRaw()) {
        // The walk does not stop at the first canvas: each one further up replaces the last, so
        // the topmost wins. It starts at the object itself, so a root canvas finds itself.
        if (Handle<Canvas> c = t->gameObject().GetComponent<Canvas>()) {
            found = c;
        }
    }
    return found;
}

const Camera* Canvas::renderCamera() const {
    if (renderMode == RenderMode::ScreenSpaceCamera && worldCamera) {
        return worldCamera.Get();
    }
    return nullptr;
}

Renderer::Pass Canvas::pass() const {
    return renderCamera() ? Pass::World : Pass::Overlay;
}

bool Canvas::IsVisibleTo(const Camera& camera) const {
    // An overlay has no render camera, so the comparison fails for every camera.
    return isRootCanvas() && renderCamera() == &camera && Renderer::IsVisibleTo(camera);
}

void Canvas::Refresh() {
    if (!rect_) {
        rect_ = GetComponent<RectTransform>();
        if (!rect_) {
            return;
        }
    }
    if (!isRootCanvas()) {
        return;
    }
    const Camera* camera = renderCamera();
    const Vector2 screen =
        camera ? Vector2(static_cast<float>(camera->pixelWidth()),
                         static_cast<float>(camera->pixelHeight()))
               : Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const Handle<CanvasScaler> scaler = GetComponent<CanvasScaler>();
    const float factor = scaler ? scaler->ScaleFor(screen) : 1.0f;
    Vector3 position;
    float scale = factor;
    if (camera) {
        const Vector3 eye = camera->transform().position();
        position = {eye.x, eye.y, eye.z + planeDistance};
        // The view is twice the orthographic size high, so this is world units per pixel times
        // pixels per canvas unit. With size 6.4, a screen 2560 high and factor 2, it is 12.8 /
        // 2560 * 2 = 0.01.
        scale = 2.0f * camera->orthographicSize / screen.y * factor;
    } else {
        position = {screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    }
    Transform& t = transform();
    if (t.localRotation() != 0.0f) {
        t.SetLocalRotation(0.0f);
    }
    // The transform is written only where it differs, so that the refresh of each frame changes
    // nothing while the screen and the camera stand still.
    if (!(t.localScale() == Vector3(scale, scale, 1.0f))) {
        t.SetLocalScale({scale, scale, 1.0f});
    }
    if (!(t.position() == position)) {
        t.SetPosition(position);
    }
    scaleFactor_ = factor;
    const Vector2 size{screen.x / factor, screen.y / factor};
    // The rectangle's own size is compared too, so that a size written to it from elsewhere is put
    // back even when the screen has not changed.
    if (!(size == size_) || !(rect_->sizeDelta() == size)) {
        size_ = size;
        rect_->SetCanvasSize(size);
    }
}

Vector3 Canvas::ScreenToWorldPoint(Vector2 screen) const {
    if (const Camera* camera = renderCamera()) {
        return camera->ScreenToWorldPoint({screen.x, screen.y, planeDistance});
    }
    return {screen.x, screen.y, 0.0f};
}

Vector2 Canvas::WorldToScreenPoint(Vector3 world) const {
    if (const Camera* camera = renderCamera()) {
        return camera->WorldToScreenPoint(world).xy();
    }
    return world.xy();
}

Bounds Canvas::bounds() const {
    if (!rect_) {
        return Bounds(transform().position(), {});
    }
    const auto corners = rect_->GetWorldCorners();
    Vector3 lo = corners[0];
    Vector3 hi = corners[0];
    for (const Vector3& c : corners) {
        // Depth is not compared but taken from the corner at hand, which relies on all four
        // corners sharing one z.
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), c.z};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), c.z};
    }
    return Bounds::FromMinMax(lo, hi);
}

void Canvas::Draw(DrawContext& context) const {
    if (!isRootCanvas()) {
        return;
    }
    UIDrawBatch batch(context, scaleFactor_);
    DrawObject(gameObject(), batch, std::nullopt);
}

void Canvas::DrawObject(const GameObject& object, UIDrawBatch& batch,
                        std::optional<Rect> clip) const {
    if (!object.activeInHierarchy()) {
        return;
    }
    // The object's own graphics are drawn with the clip from above; a mask on the object narrows
    // only what its children get, wherever it stands among the components.
    std::optional<Rect> childClip = clip;
    for (const auto& component : object.components()) {
        if (const auto* graphic = dynamic_cast<const Graphic*>(component.get())) {
            if (graphic->isActiveAndEnabled()) {
                batch.Begin(graphic->transform().localToWorld(), clip);
                graphic->Emit(batch);
            }
        } else if (const auto* mask = dynamic_cast<const RectMask2D*>(component.get())) {
            if (mask->isActiveAndEnabled()) {
                if (const std::optional<Rect> r = mask->WorldRect()) {
                    // Nested masks intersect: x from 0 to 100 and from 60 to 160 leave 60 to 100.
                    // Where they do not meet, the width or height is held at 0 instead of going
                    // negative, and the clip stays set, since no clip at all would mean unclipped.
                    if (childClip) {
                        const float x0 = std::max(childClip->xMin(), r->xMin());
                        const float y0 = std::max(childClip->yMin(), r->yMin());
                        const float x1 = std::min(childClip->xMax(), r->xMax());
                        const float y1 = std::min(childClip->yMax(), r->yMax());
                        childClip = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
                    } else {
                        childClip = r;
                    }
                }
            }
        }
    }
    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        DrawObject(t.GetChildRaw(i)->gameObject(), batch, childClip);
    }
}

}  // namespace Engine
