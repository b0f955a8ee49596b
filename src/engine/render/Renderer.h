#pragma once

#include "engine/core/Bounds.h"
#include "engine/render/fwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"

namespace Engine {

// Anything that draws. Once a frame the render pass draws every enabled renderer on an active
// object in this order: by sorting order, then by hierarchy order, each sorting group's subtree
// taking the place of the group as one unit.
//
// World renderers (sprites, and a canvas that lays itself out in front of a camera) draw in
// every camera pass that IsVisibleTo accepts, in world units. Overlay renderers (a canvas over
// the whole screen) draw after every camera, in the same sort among themselves, in screen
// pixels.
class Renderer : public Component {
    ENGINE_COMPONENT(Renderer, Component, "Engine.Renderer")

public:
    enum class Pass { World, Overlay };

    int sortingOrder = 0;

    virtual Pass pass() const { return Pass::World; }
    // By default: the object's layer is in the camera's culling mask.
    virtual bool IsVisibleTo(const Camera& camera) const;
    // The world-space box of what is drawn.
    virtual Bounds bounds() const = 0;
    virtual void Draw(DrawContext& context) const = 0;

    static void Reflect(TypeBuilder<Renderer>& t);
};

}  // namespace Engine
