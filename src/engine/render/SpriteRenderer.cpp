/*
 * Places a sprite in the world by its object's transform, both for drawing and for its bounds. The
 * two methods treat a destroyed sprite like a missing one, since the shared pointer can outlive
 * the asset's destruction.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/render/DrawContext.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/Transform.h"

namespace Engine {

ENGINE_DEFINE_COMPONENT(SpriteRenderer)

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite_).Field("color", &SpriteRenderer::color_);
}

Bounds SpriteRenderer::bounds() const {
    const Transform::Affine& m = transform().localToWorld();
    if (!sprite_ || sprite_->destroyed()) {
        return Bounds({m.tx, m.ty, m.z}, {});
    }
    const Rect r = sprite_->localRect();
    // The transform may rotate or mirror the rectangle, so two opposite corners would not be
    // enough: the box is taken over all four.
    const Vector3 corners[4] = {m.Apply({r.xMin(), r.yMin(), 0}), m.Apply({r.xMax(), r.yMin(), 0}),
                                m.Apply({r.xMax(), r.yMax(), 0}), m.Apply({r.xMin(), r.yMax(), 0})};
    Vector3 lo = corners[0];
    Vector3 hi = corners[0];
    for (const Vector3& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), m.z};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), m.z};
    }
    return Bounds::FromMinMax(lo, hi);
}

void SpriteRenderer::Draw(DrawContext& context) const {
    // A fully transparent tint would leave no mark, so no draw is issued.
    if (!sprite_ || sprite_->destroyed() || color_.a <= 0.0f) {
        return;
    }
    context.DrawSprite(*sprite_, transform().localToWorld(), color_);
}

}  // namespace Engine
