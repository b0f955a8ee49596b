#pragma once

#include <optional>

#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/render/fwd.h"
#include "engine/scene/fwd.h"
#include "engine/ui/fwd.h"

namespace Engine {

// The root of a UI: it sizes its rectangle to the screen (through the CanvasScaler on its
// object, if any), places itself, and draws the graphics of its subtree in hierarchy order
// (later siblings over earlier ones).
//
// An overlay canvas lies on the screen: its world units are screen pixels, and it draws after
// every camera. A screen-space-camera canvas lies in its camera's world plane, planeDistance in
// front of it, scaled so that it fills the camera's view: with the main camera's size of 6.4
// on the 1280-pixel-high design screen, 100 canvas units are one world unit. It sorts with the
// sprites by its sortingOrder. A camera canvas without a camera behaves as an overlay.
//
// A canvas below another canvas is part of the outer one: it neither places itself nor draws.
// Canvases should be root objects.
class Canvas : public Renderer {
    ENGINE_COMPONENT(Canvas, Renderer, "Engine.Canvas")

public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Handle<Camera> worldCamera;
    float planeDistance = 100.0f;

    Pass pass() const override;
    bool IsVisibleTo(const Camera& camera) const override;
    Bounds bounds() const override;
    void Draw(DrawContext& context) const override;

    bool isRootCanvas() const;
    // The camera whose plane holds the canvas; none when it lies on the screen.
    const Camera* renderCamera() const;
    // Screen pixels per canvas unit.
    float scaleFactor() const { return scaleFactor_; }
    // The canvas's size in canvas units.
    Vector2 size() const { return size_; }

    // Screen points (pixels from the bottom-left) and world points of the canvas's plane.
    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(Vector3 world) const;

    // The canvas that the object belongs to: the root canvas above it, or none.
    static Handle<Canvas> Of(const GameObject& object);

    static void Reflect(TypeBuilder<Canvas>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void OnScreenResized() override;

private:
    // The UI service refreshes every canvas each frame, a scaler its own at once.
    friend class UIService;
    friend class CanvasScaler;
    // Sizes and places the canvas again from the screen, its camera and its scaler; lays the
    // UI out again when anything changed.
    void Refresh();

    void DrawObject(const GameObject& object, UIDrawBatch& batch, std::optional<Rect> clip) const;

    Handle<RectTransform> rect_;
    float scaleFactor_ = 1.0f;
    Vector2 size_{};
};

template <>
struct EnumNames<Canvas::RenderMode> {
    static constexpr std::array<const char*, 2> names = {"ScreenSpaceOverlay", "ScreenSpaceCamera"};
};

}  // namespace Engine
