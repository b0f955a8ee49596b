#pragma once

#include "engine/core/Color.h"
#include "engine/render/AnimationTarget.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/ui/fwd.h"

namespace Engine {

// Something a canvas draws inside the object's layout rectangle: an image, a text. Its colour
// (with alpha) is the designer's; a selectable such as a button lays a tint over it, multiplied
// with it. A raycast target takes the touches that fall on it, so nothing below it on the
// canvas gets them.
class Graphic : public Component, public AnimationTarget {
    ENGINE_COMPONENT(Graphic, Component, "Engine.Graphic")

public:
    bool raycastTarget = true;

    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    // The colour as drawn: colour times tint.
    Color drawnColor() const;

    Handle<RectTransform> rectTransform() const;

    // Adds the graphic's quads, in its own local units, to the canvas's batch.
    virtual void Emit(UIDrawBatch& batch) const = 0;

    Color animatedColor() const override { return color_; }
    void SetAnimatedColor(Color color) override { color_ = color; }
    void SetAnimatedSprite(std::shared_ptr<Sprite>) override {}

    static void Reflect(TypeBuilder<Graphic>& t);

protected:
    void Awake() override;

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
};

}  // namespace Engine
