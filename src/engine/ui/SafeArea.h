#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"

namespace Engine {

// Keeps a layout rectangle clear of what covers the screen's edges (a notch, rounded corners, a
// home indicator): its anchors, designed as fractions of the whole screen, are taken as
// fractions of the screen's safe area. With maxAspect (width over height) set they are also
// taken within a centred column no wider than that, so that a portrait layout stays portrait,
// whole and centred, on a landscape screen. The parent must cover the whole screen (a root
// canvas, or a rectangle stretched over one). It follows the screen when the screen changes.
class SafeArea : public Component {
    ENGINE_COMPONENT(SafeArea, Component, "Engine.SafeArea")

public:
    float maxAspect = 0.0f;

    // The anchors as designed, before they were fitted to the safe area: the rectangle's own
    // until Redesign gives others.
    Vector2 designedAnchorMin();
    Vector2 designedAnchorMax();
    // Takes these as the designed anchors and the column's aspect (another placement of the
    // same rectangle, say for a turned screen) and fits them at once.
    void Redesign(Vector2 anchorMin, Vector2 anchorMax, float aspect);

    static void Reflect(TypeBuilder<SafeArea>& t);

protected:
    void Awake() override;
    void OnScreenResized() override;

private:
    void Apply();
    void Design();

    Vector2 designedMin_;
    Vector2 designedMax_;
    bool designed_ = false;
};

}  // namespace Engine
